idiom_add_bench(game_bench LIBS idiom_app SOURCES GameBench.cpp)
