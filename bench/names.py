#!/usr/bin/env python3
"""The benchmarks' lists of realistic names, the same every run: two- and three-character
Chinese names, Latin names, and a twentieth of long Latin names that the name label must
shrink, break onto two lines or cut short. Every name in a list differs from the others.

    bench/names.py COUNT PATH
"""
import random
import sys

count, path = int(sys.argv[1]), sys.argv[2]
rng = random.Random(20240517 + count)
surnames = "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛郝龚邵万钱严覃武戴莫孔向汤"
given = "伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超霞平刚桂华玉萍红鹏飞宇浩然子轩欣怡梓涵一诺雨彤思远佳琪俊熙晨阳博文嘉怡雅静志强建国秀兰海燕春梅"
firsts = ["Anna", "Ben", "Chloé", "David", "Émile", "Fatima", "Georg", "Hannah", "Igor", "Jörg",
          "Katarzyna", "Liam", "María", "Nguyễn", "Olga", "Pierre", "Quentin", "Rosa", "Sven",
          "Tomás", "Ulrike", "Viktor", "Wojciech", "Xavier", "Yusuf", "Zoë", "Agnieszka",
          "Bartholomew", "Giuseppe", "Jacqueline"]
lasts = ["Smith", "Müller", "García", "Kowalski", "Dubois", "Rossi", "Jørgensen", "Novák",
         "O'Brien", "Papadopoulos", "Yılmaz", "Schwarzenegger", "Wójcik", "Gonçalves", "Quigley",
         "Lindqvist", "Fitzgerald", "Andersson", "Ivanova", "Bianchi"]
middles = ["Alexander", "Maximilian", "von", "de la", "van der", "Magdalena", "Christopher",
           "Konstantin", "Friederike", "Sigismund", "Jean-Baptiste", "Wilhelmina"]
names, seen = [], set()
while len(names) < count:
    kind = rng.random()
    if kind < 0.70:
        name = rng.choice(surnames) + "".join(rng.choice(given) for _ in range(rng.choice((1, 2))))
    elif kind < 0.95:
        name = f"{rng.choice(firsts)} {rng.choice(lasts)}"
    else:
        parts = [rng.choice(firsts)] + rng.sample(middles, rng.randint(2, 4)) + [rng.choice(lasts)]
        name = " ".join(parts)
        if rng.random() < 0.3:
            name += "-" + rng.choice(lasts)
    if name not in seen:
        seen.add(name)
        names.append(name)
with open(path, "w", encoding="utf-8") as f:
    f.write("\n".join(names) + "\n")
