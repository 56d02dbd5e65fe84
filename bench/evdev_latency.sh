#!/bin/bash
# The Wayland backend's figures against umockdev's emulated mice and uinput
# node: latency from a report read to the push written (median and p99 over
# 10,000 reports) and the CPU used while the mouse moves at 1000 Hz for 10 s
# under the accelerator at 50 %. Prints the figures and asserts nothing.
# Usage: bench/evdev_latency.sh [BUILD_DIR]   (build/linux by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/linux}
program=$build/tests/linux/linux_devices
if [ ! -x "$program" ]; then
    echo "no $program: cmake --preset linux && cmake --build --preset linux" >&2
    exit 1
fi
umockdev-wrapper "$program" --gtest_also_run_disabled_tests \
    --gtest_filter='Emulated.DISABLED_Bench*' | grep '^bench:'
