# Writes a text file into a C++ source as one function's string, so a test exe reads it wherever
# it runs (under Wine too). Called as:
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DFUNCTION=<name> -P embed.cmake
file(READ ${INPUT} table)
string(FIND "${table}" ")kintrel_table\"" clash)
if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${INPUT} holds the raw string's closing delimiter")
endif()
get_filename_component(input_name ${INPUT} NAME)
file(WRITE ${OUTPUT}.tmp
     "// Generated from tests/conformance/${input_name} by embed.cmake; edit that file instead.\n"
     "#include \"scenarios.hpp\"\n\n"
     "std::string_view kintrel::conformance::${FUNCTION}() {\n"
     "    return R\"kintrel_table(${table})kintrel_table\";\n}\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
