# Draws the sweep of bench/run: the time of the program, of the floor and of
# the baseline against the listing's size, and the time per line against the
# total.
#
# usage: gnuplot -c bench/scaling.gp TABLE PICTURE MACHINE DATE COMMIT BASELINE_LAST
# where TABLE is the sweep's table (bench/scaling.tsv), PICTURE the SVG to
# write, and the rest the table's own header, written on the picture.
#
# Columns of TABLE: total, bytes, lines, runs, then the medians in ms of the
# program, the floor and the baseline into /dev/null, and the same three
# through a pipe to cat; "-" where a command was not timed.

table = ARG1
machine = ARG3
date = ARG4
commit = ARG5
baseline_last = ARG6

set terminal svg size 1100,600 noenhanced font "sans,13" background rgb "white"
set output ARG2
set datafile separator "\t"
set datafile missing "-"
set datafile commentschars "#"

# One colour for each command; the sink is the dash: solid for /dev/null,
# dashed for the pipe.
program_colour = "#0060a8"
floor_colour = "#d55e00"
baseline_colour = "#009e73"
set style line 1 lc rgb program_colour lw 2 pt 7 ps 0.6
set style line 2 lc rgb floor_colour lw 2 pt 7 ps 0.6
set style line 3 lc rgb baseline_colour lw 2 pt 7 ps 0.6
set style line 4 lc rgb program_colour lw 2 pt 7 ps 0.6 dt (6, 4)
set style line 5 lc rgb floor_colour lw 2 pt 7 ps 0.6 dt (6, 4)
set style line 6 lc rgb baseline_colour lw 2 pt 7 ps 0.6 dt (6, 4)

set border lc rgb "#404040"
set grid lc rgb "#d8d8d8" lt 1
set key below horizontal maxrows 2 samplen 2 spacing 1.1 font ",12"
# Room below for the larger key, so that both panels are the same height.
set bmargin 8

set multiplot layout 1, 2 title sprintf("d_as_back: medians of whole-process times\n%s, %s, commit %s", machine, date, commit)

set title "time against the listing's size"
set xlabel "listing (MB)"
set ylabel "time (ms)"
set logscale xy
set format x "%g"
set format y "%g"
set label 1 sprintf("baseline timed up to the total %s", baseline_last) at graph 0.02, graph 0.94 left tc rgb baseline_colour
plot table using ($2 / 1e6):5 with linespoints ls 1 title "d_as_back, /dev/null", \
     '' using ($2 / 1e6):8 with linespoints ls 4 title "d_as_back, pipe to cat", \
     '' using ($2 / 1e6):6 with linespoints ls 2 title "floor, /dev/null", \
     '' using ($2 / 1e6):9 with linespoints ls 5 title "floor, pipe to cat", \
     '' using ($2 / 1e6):7 with linespoints ls 3 title "baseline, /dev/null", \
     '' using ($2 / 1e6):10 with linespoints ls 6 title "baseline, pipe to cat"
unset label 1

set title "time per line of the listing"
set xlabel "total"
set ylabel "time per line (ns)"
unset logscale x
set logscale y
set xtics 20
plot table using 1:($5 * 1e6 / $3) with linespoints ls 1 title "d_as_back, /dev/null", \
     '' using 1:($8 * 1e6 / $3) with linespoints ls 4 title "d_as_back, pipe to cat", \
     '' using 1:($6 * 1e6 / $3) with linespoints ls 2 title "floor, /dev/null", \
     '' using 1:($9 * 1e6 / $3) with linespoints ls 5 title "floor, pipe to cat"

unset multiplot
