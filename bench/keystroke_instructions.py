#!/usr/bin/env python3
"""Instructions per keystroke of N in the offscreen window benchmark, counted by callgrind.

Runs porog_window_bench under callgrind, collecting inside measuredKeystroke only, and divides
the instructions by the number of its calls. Several benchmark binaries may be given (a build
before a change and one after, say); each is counted in turn.

    bench/keystroke_instructions.py [BENCH ...]     (default build/bin/porog_window_bench)
"""
import os, re, subprocess, sys, tempfile


def count(bench):
    with tempfile.TemporaryDirectory() as directory:
        out = os.path.join(directory, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                        "--toggle-collect=*measuredKeystroke*", bench,
                        "--benchmark_min_time=0.05"], check=True, timeout=1200,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        total, calls, names, last_cfn = 0, 0, {}, None
        for line in open(out, errors="replace"):
            m = re.match(r"(c?fn)=\((\d+)\)(?: (.*))?", line)
            if m:
                if m.group(3):
                    names[m.group(2)] = m.group(3)
                last_cfn = m.group(2) if m.group(1) == "cfn" else None
                continue
            if line.startswith("calls=") and last_cfn and "measuredKeystroke" in names.get(last_cfn, ""):
                calls += int(line.split()[0].split("=")[1])
            if line.startswith(("summary:", "totals:")):
                total = max(total, int(line.split()[1]))
        return total, calls


def main():
    benches = sys.argv[1:] or ["build/bin/porog_window_bench"]
    for bench in benches:
        total, calls = count(bench)
        if calls == 0:
            print(f"{bench}: measuredKeystroke was never called")
            continue
        print(f"{bench}: {total / calls / 1000:.0f} k instructions per keystroke ({calls} keystrokes)")


if __name__ == "__main__":
    sys.exit(main())
