idiom_add_bench(stroke_bench LIBS ui_windows SOURCES StrokeBench.cpp)
