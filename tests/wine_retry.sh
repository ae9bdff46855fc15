# Sourced by what runs a Windows program under wine: the tests, and CI's
# check of the packages.
#
# Now and then a run under wine (seen with the 64-bit program) ends with
# status 1 without the message that every failure of the program writes,
# having written nothing or part of its listing; the same run made again
# passes. Such a run, and only such a run, is made again, once; the second
# must pass as any other. A run that wrote a message failed.

# wine_run_again STATUS ERRORS: whether a run that ended with STATUS and
# wrote the file ERRORS on its standard error is to be made again.
wine_run_again() {
  [[ $1 == 1 && ! -s $2 ]]
}
