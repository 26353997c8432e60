# The one skeleton of every plug-in that comes with Varno: its entry points
# (PluginExports.cpp, from the plug-in's PluginDefinition), its export
# definition (Plugin.def.in) and its version resource (Plugin.rc.in).
#
#   varno_add_plugin(<name>                  the DLL is <name>.dll, in build/bin
#       EXPORT_PREFIX <prefix>               exports <prefix>DllInfo @1, <prefix>Conv @2
#       SOURCES <files>...                   the plug-in's own: kPlugin and its texts
#       LIBRARIES <targets>...               its conversion core
#       COMMENTS <text>                      the version resource's comment
#       PRODUCT_NAME <text>
#       [VERSION <a>, <b>, <c>, <d>]         1, 0, 0, 0 if not given
#       [INIT_FINALIZE]                      also <prefix>Init @3 and <prefix>Finalize @4,
#                                            one function that returns 0
#       [FILE_FLAGS <flags>]                 0 if not given
#       [STRINGS <key>=<text>...])           further texts of the version resource
#
# VarnoConvW @5 and VarnoStep @6 are exported by every plug-in.
function(varno_add_plugin name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "INIT_FINALIZE" "EXPORT_PREFIX;COMMENTS;PRODUCT_NAME;VERSION;FILE_FLAGS"
                          "SOURCES;LIBRARIES;STRINGS")
    set(skeleton ${CMAKE_CURRENT_FUNCTION_LIST_DIR})

    set(VARNO_PLUGIN_NAME ${name})
    string(TOUPPER "${name}.dll" VARNO_PLUGIN_LIBRARY)
    string(REPLACE ".DLL" ".dll" VARNO_PLUGIN_LIBRARY "${VARNO_PLUGIN_LIBRARY}")
    set(VARNO_PLUGIN_PREFIX ${arg_EXPORT_PREFIX})
    set(VARNO_PLUGIN_INIT_FINALIZE "")
    if(arg_INIT_FINALIZE)
        string(CONCAT VARNO_PLUGIN_INIT_FINALIZE
               "    ${arg_EXPORT_PREFIX}Init=PluginInitFinalize @3\n"
               "    ${arg_EXPORT_PREFIX}Finalize=PluginInitFinalize @4\n")
    endif()
    set(VARNO_PLUGIN_COMMENTS "${arg_COMMENTS}")
    set(VARNO_PLUGIN_PRODUCT_NAME "${arg_PRODUCT_NAME}")
    set(VARNO_PLUGIN_VERSION "1, 0, 0, 0")
    if(arg_VERSION)
        set(VARNO_PLUGIN_VERSION "${arg_VERSION}")
    endif()
    set(VARNO_PLUGIN_FILE_FLAGS "0x0L")
    if(arg_FILE_FLAGS)
        set(VARNO_PLUGIN_FILE_FLAGS "${arg_FILE_FLAGS}")
    endif()
    set(VARNO_PLUGIN_STRINGS "")
    foreach(entry IN LISTS arg_STRINGS)
        string(FIND "${entry}" "=" at)
        string(SUBSTRING "${entry}" 0 ${at} key)
        math(EXPR at "${at} + 1")
        string(SUBSTRING "${entry}" ${at} -1 text)
        string(APPEND VARNO_PLUGIN_STRINGS "            VALUE \"${key}\", \"${text}\\0\"\n")
    endforeach()

    set(made ${CMAKE_CURRENT_BINARY_DIR}/${name})
    configure_file(${skeleton}/Plugin.def.in ${made}.def @ONLY)
    configure_file(${skeleton}/Plugin.rc.in ${made}.rc @ONLY)

    add_library(${name} SHARED ${arg_SOURCES} ${skeleton}/PluginExports.cpp ${made}.def ${made}.rc)
    target_include_directories(${name} PRIVATE ${skeleton})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} plugin_files varno_plugin_interface)
    # Only what the .def file names is exported.
    target_link_options(${name} PRIVATE -Wl,--exclude-all-symbols)
    set_target_properties(${name} PROPERTIES
        PREFIX ""
        OUTPUT_NAME ${name}
        RUNTIME_OUTPUT_DIRECTORY ${VARNO_BIN_DIR}
    )
endfunction()
