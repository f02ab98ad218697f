idiom_add_bench(notebook_bench LIBS idiom_app SOURCES NotebookBench.cpp)
