"""The table both spacing scripts print: for each interval and spread, the
gaps between clicks as median, 99th percentile, smallest and largest."""
import statistics

CASES = ((10, 0), (50, 0), (100, 0), (100, 20))


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(share * (len(ordered) - 1))))]


def print_table(measure):
    """measure(interval, spread) gives the gaps in milliseconds."""
    print(f"{'interval':>9} {'spread':>6} {'clicks':>6} {'median':>7} {'p99':>5} "
          f"{'min':>4} {'max':>4}  median/interval")
    for interval, spread in CASES:
        gaps = measure(interval, spread)
        med = statistics.median(gaps)
        print(f"{interval:>7}ms {spread:>5}% {len(gaps) + 1:>6} {med:>7.1f} "
              f"{percentile(gaps, 0.99):>5} {min(gaps):>4} {max(gaps):>4}  "
              f"{med / interval:.3f}", flush=True)
        if spread:
            low = interval - interval * spread // 100
            buckets = {}
            for g in gaps:
                buckets[(g - low) // 10] = buckets.get((g - low) // 10, 0) + 1
            print("          spread: " + ", ".join(
                f"{low + 10 * b}-{low + 9 + 10 * b} ms: {n}"
                for b, n in sorted(buckets.items())), flush=True)
