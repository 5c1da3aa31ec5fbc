# shellcheck shell=sh
# Shared by the guests' init scripts (sourced): the file systems, the console
# prefix, module loading and the wait for the disks' block nodes.
/bin/busybox --install -s /bin
export PATH=/bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
mount -t tmpfs tmpfs /tmp

say() { echo "QX $*"; }

load_modules() {
    while read -r name args; do
        insmod "/modules/$name.ko" $args || say "INSMOD-FAILED $name"
    done < "$1"
}

# The disks' block nodes appear when sd and sr have probed, which they may do
# after insmod has returned.
wait_for_block_nodes() {
    want=$1
    for second in $(seq 30); do
        have=$(ls -d /sys/class/scsi_device/*/device/block/* 2>/dev/null | wc -l)
        [ "$have" -ge "$want" ] && return 0
        sleep 1
    done
    say "TIMEOUT block nodes: $have of $want"
}
