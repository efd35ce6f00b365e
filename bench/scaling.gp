# Draws the scaling table that bench/run writes (bench/scaling.dat) into a plot (bench/scaling.svg):
# how the time and the peak memory of heaplist and backwards grow with the work, beside the plain C
# baseline and the limit.
# Run from the project root: gnuplot bench/scaling.gp; bench/run gives other files through
# -e "data='...'; plot_file='...'".
if (!exists("data")) data = "bench/scaling.dat"
if (!exists("plot_file")) plot_file = "bench/scaling.svg"
set terminal svg size 960,720 dynamic font "sans,11"
set output plot_file
set datafile commentschars "#"
set logscale xy
set grid
set key top left
set format x "10^{%L}"
set multiplot layout 2,2 title "hatprog: cost against the size of the work (log-log)"

set title "heaplist: processor time"
set xlabel "numbers read"
set ylabel "seconds"
plot data using (strcol(1) eq "heaplist" ? $2 : NaN):3 with linespoints title "ours", \
     "" using (strcol(1) eq "heaplist" ? $2 : NaN):4 with linespoints title "plain C baseline", \
     "" using (strcol(1) eq "heaplist" ? $2 : NaN):5 with linespoints title "limit (raw blocks)"

set title "backwards, one line: processor time"
set xlabel "bytes in the line"
plot data using (strcol(1) eq "backwards" ? $2 : NaN):3 with linespoints title "ours", \
     "" using (strcol(1) eq "backwards" ? $2 : NaN):4 with linespoints title "plain C baseline", \
     "" using (strcol(1) eq "backwards" ? $2 : NaN):5 with linespoints title "cat"

set title "heaplist: peak memory"
set xlabel "numbers read"
set ylabel "MiB"
plot data using (strcol(1) eq "heaplist" ? $2 : NaN):6 with linespoints title "ours", \
     "" using (strcol(1) eq "heaplist" ? $2 : NaN):7 with linespoints title "plain C baseline", \
     "" using (strcol(1) eq "heaplist" ? $2 : NaN):8 with linespoints title "limit (raw blocks)"

set title "backwards, one line: peak memory"
set xlabel "bytes in the line"
plot data using (strcol(1) eq "backwards" ? $2 : NaN):6 with linespoints title "ours", \
     "" using (strcol(1) eq "backwards" ? $2 : NaN):7 with linespoints title "plain C baseline", \
     "" using (strcol(1) eq "backwards" ? $2 : NaN):8 with linespoints title "cat"

unset multiplot
