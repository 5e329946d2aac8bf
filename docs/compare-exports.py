#!/usr/bin/env python3
"""Compares two export folders of the same month: every file byte for byte, except that the
entry numbers of DiarioFinanceiro.txt and LancamentoContabil.txt (characters 7 to 14) may
differ by one offset, the generator's advance between the two runs."""
import os
import sys


def main(a, b):
    names = sorted(n for n in set(os.listdir(a)) | set(os.listdir(b)) if n.endswith(".txt"))
    bad = 0
    offsets = set()
    for n in names:
        pa, pb = os.path.join(a, n), os.path.join(b, n)
        if not (os.path.exists(pa) and os.path.exists(pb)):
            print("only in one folder:", n)
            bad += 1
            continue
        da, db = open(pa, "rb").read(), open(pb, "rb").read()
        if da == db:
            continue
        if n.endswith(("DiarioFinanceiro.txt", "LancamentoContabil.txt")):
            la, lb = da.split(b"\r\n"), db.split(b"\r\n")
            same = len(la) == len(lb)
            for x, y in zip(la, lb):
                if x[:6] + x[14:] != y[:6] + y[14:]:
                    same = False
                    break
                if x:
                    offsets.add(int(y[6:14]) - int(x[6:14]))
            if same:
                continue
        print("different:", n)
        bad += 1
    print("%d files compared, %d different, entry-number offsets %s" % (len(names), bad, sorted(offsets)))
    return 1 if bad or len(offsets) > 1 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
