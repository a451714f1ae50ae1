# A library that other programs build against: installed as Tintovar::<name> with its headers
# under include/tintovar/, where both <tintovar/conversion/conversion.h> and the headers' own
# "calculator/..." includes resolve. Position-independent, so that the Python module and the
# SQLite extension can carry it, with hidden symbols: a shared object that carries it then neither
# exports them nor has to keep them open to interposition, which would forbid inlining them.
# Link-time optimisation leaves compiled code in the archive too (fat objects, set for every
# library in the top CMakeLists.txt), so a consumer built without it still links.
function(tintovar_installed_library target name)
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${name} POSITION_INDEPENDENT_CODE ON
                          CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(${target} INTERFACE
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/tintovar>)
    install(TARGETS ${target} EXPORT TintovarTargets
            ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
            FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tintovar
                             COMPONENT Development)
endfunction()
