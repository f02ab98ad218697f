idiom_add_bench(tracking_bench LIBS tracking SOURCES TrackingBench.cpp)
