#!/usr/bin/env python3
"""The arithmetic of bench/run's tables: medians, ratios, the fastest size,
the turns of the sweep and the rows made of its table."""

import importlib.machinery
import importlib.util
import pathlib
import sys
import tempfile
import unittest

# The sources stay as they are: no compiled copy of bench/run beside it.
sys.dont_write_bytecode = True

loader = importlib.machinery.SourceFileLoader("bench_run", str(pathlib.Path(__file__).with_name("run")))
spec = importlib.util.spec_from_loader("bench_run", loader)
bench_run = importlib.util.module_from_spec(spec)
loader.exec_module(bench_run)


class Arithmetic(unittest.TestCase):
    def test_median_of_an_odd_and_an_even_count_in_any_order(self):
        self.assertEqual(bench_run.median([3.0, 1.0, 2.0]), 2.0)
        self.assertEqual(bench_run.median([4.0, 1.0, 3.0, 2.0]), 2.5)
        self.assertEqual(bench_run.median([7.0]), 7.0)

    def test_medians_of_turns_are_taken_command_by_command(self):
        turns = [[1.0, 10.0, 5.0], [3.0, 30.0, 4.0], [2.0, 20.0, 6.0]]
        self.assertEqual(bench_run.medians_of_turns(turns), [2.0, 20.0, 5.0])

    def test_figures_are_milliseconds_and_ratios_of_two_places(self):
        self.assertEqual(bench_run.ms(0.0534), "53.4")
        self.assertEqual(bench_run.ratio(0.053, 0.0713), "0.74")
        self.assertEqual(bench_run.megabytes(3142976), "3.1")
        self.assertEqual(bench_run.megabytes(133118131), "133")

    def test_fastest_is_the_least_time_and_the_first_of_equals(self):
        self.assertEqual(bench_run.fastest([4, 8, 16], [0.3, 0.1, 0.2]), 8)
        self.assertEqual(bench_run.fastest([4, 8, 16], [0.2, 0.1, 0.1]), 8)

    def test_turns_of_the_sweep_fit_the_budget_within_bounds(self):
        self.assertEqual(bench_run.turns_in_budget(2.0, 20), 10)
        self.assertEqual(bench_run.turns_in_budget(10.0, 20), 5)
        self.assertEqual(bench_run.turns_in_budget(0.1, 20), 21)

    def test_a_table_aligns_its_numbers_right_and_named_columns_left(self):
        self.assertEqual(
            bench_run.markdown_table(["total", "sink"], [["150", "file"]], left_columns=("sink",)),
            ["| total | sink |", "|---:|---|", "| 150 | file |"],
        )

    def test_the_sweep_table_gives_the_time_per_line_and_marks_what_was_not_timed(self):
        table = "# a header\n200\t3160820325\t124158357\t5\t100.0\t90.0\t-\t400.0\t380.0\t-\n"
        self.assertEqual(
            bench_run.sweep_rows(table),
            [["200", "3161 MB", "124158357", "5", "100.0", "90.0", "–", "400.0", "380.0", "–", "0.8", "3.2"]],
        )


class ResultsFiles(unittest.TestCase):
    def test_a_second_run_of_one_name_gets_a_file_of_its_own(self):
        with tempfile.TemporaryDirectory() as folder:
            results = pathlib.Path(folder) / "results"
            with bench_run.new_results_file(results, "2027-01-01-abc1234-pipe-block") as first:
                first.write("the first run\n")
            with bench_run.new_results_file(results, "2027-01-01-abc1234-pipe-block") as second:
                second.write("the second run\n")
            self.assertEqual((results / "2027-01-01-abc1234-pipe-block.md").read_text(), "the first run\n")
            self.assertEqual((results / "2027-01-01-abc1234-pipe-block-2.md").read_text(), "the second run\n")

    def test_a_run_that_stops_says_so_and_why(self):
        self.assertIn("stopped before its end (interrupted)", bench_run.stopped_note("interrupted"))


if __name__ == "__main__":
    unittest.main()
