#!/usr/bin/env bash
# debian-chroot.sh [--scratch] ROOT [--bind FOLDER AT]... COMMAND...: runs a command as root
# in a Debian root made by scripts/debian-root.sh, with /proc, /sys, /dev and /dev/pts of
# this machine and a /tmp of its own, and with each FOLDER of this machine seen at AT
# inside. Whatever it mounted is unmounted when it ends, however it ends. Exits with the
# command's status.
#
# --scratch: the command's changes to the root go to a layer of their own, thrown away at
# the end, so that the root stays as it was made (a package installed into a clean system).
set -euo pipefail
# In a mount namespace of its own, nothing mounted here is seen outside, and all of it goes
# with the namespace even if this script is killed before its trap runs.
if [ -z "${QUORLIN_CHROOT_NAMESPACE:-}" ]; then
  QUORLIN_CHROOT_NAMESPACE=1 exec unshare --mount --propagation private -- "$0" "$@"
fi
scratch=false
if [ "${1:-}" = "--scratch" ]; then
  scratch=true
  shift
fi
root=$(readlink -f "$1")
shift
binds=()
while [ "${1:-}" = "--bind" ]; do
  binds+=("$2" "$3")
  shift 3
done
[ $# -gt 0 ] || {
  echo "usage: debian-chroot.sh [--scratch] ROOT [--bind FOLDER AT]... COMMAND..." >&2
  exit 2
}
[ -x "$root/bin/sh" ] || { echo "debian-chroot.sh: $root is no Debian root" >&2; exit 1; }

mounted=()
# shellcheck disable=SC2317  # run by the trap
unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    # A process the command left behind can hold a mount for a moment; lazily unmounted, it
    # is gone from the tree at once and freed when the last user ends.
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"
  done
  # The scratch layer goes only once nothing is mounted in it any more: a folder of this
  # machine bound inside would go with it.
  if [ -n "${layer:-}" ] && ! findmnt -rn -o TARGET | grep -q "^$layer/"; then
    rm -rf "$layer"
  fi
}
trap unmount_all EXIT
mount_at() {
  local target=$root$1
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}

if $scratch; then
  layer=$(mktemp -d)
  mkdir "$layer/changes" "$layer/work" "$layer/root"
  mount -t overlay overlay -o "lowerdir=$root,upperdir=$layer/changes,workdir=$layer/work" \
    "$layer/root"
  mounted+=("$layer/root")
  root=$layer/root
fi
mount_at /proc -t proc proc
mount_at /sys -t sysfs sysfs
mount_at /dev --bind /dev
mount_at /dev/pts --bind /dev/pts
mount_at /dev/shm -t tmpfs -o mode=1777 tmpfs
mount_at /tmp -t tmpfs -o mode=1777 tmpfs
for ((i = 0; i < ${#binds[@]}; i += 2)); do
  mount_at "${binds[i + 1]}" --bind "${binds[i]}"
done

status=0
chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" || status=$?
exit "$status"
