#!/bin/busybox sh
# The guest's init: loads the SCSI modules, runs the probe once over the block
# nodes (before the sg driver exists) and once over the sg nodes, prints
# everything on the console with a "QX " prefix, and powers off.
. /guest-common.sh

run_pass() {
    pass=$1
    mkdir -p "/tmp/$pass"
    say "PASS $pass"
    say "NODES $(ls /dev/sg* /dev/sd* /dev/sr* 2>/dev/null | tr '\n' ' ')"
    (cd /tmp && /probe/guest_scsi_probe probe "/tmp/$pass" 2>&1) | sed 's/^/QX /'
    for data in /tmp/$pass/*.bin; do
        [ -f "$data" ] && say "HASH $(basename "$data" .bin) $(sha256sum "$data" | cut -d' ' -f1)"
        rm -f "$data"
    done
    sed "s/^/QX LOG $pass /" /tmp/guest_scsi_probe.log
}

say "BOOTED $(uname -r)"
load_modules /modules/scsi-order
wait_for_block_nodes "$(cat /modules/expected-block-nodes)"
run_pass block

load_modules /modules/sg-order
run_pass sg

say "DONE"
poweroff -f
