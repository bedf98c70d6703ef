# What `cmake --install` puts where, as any Linux program: the programs in
# bin, their data in share/mtw (the help file and the sample tests, found
# from bin through ../share/mtw), the Polish manual pages, the completion of
# mtw, and the commented setting file of a lab. The Debian package (CPack,
# scripts/package) is made of the same rules.
include(GNUInstallDirs)

install(TARGETS TEST ZDAJACY WYNIKI mtw RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${MTW_SHARE_DIR}/TESTPOM.HLP DESTINATION ${CMAKE_INSTALL_DATADIR}/mtw)
# The default options files too: an installed program started in a folder
# without its options file takes them from here.
install(FILES ${CMAKE_SOURCE_DIR}/samples/GEOGRAF.MTW ${CMAKE_SOURCE_DIR}/samples/MATEMAT.MTW
              ${CMAKE_SOURCE_DIR}/samples/HISTORIA.MTW ${CMAKE_SOURCE_DIR}/samples/ZDAJACY.OPC
              ${CMAKE_SOURCE_DIR}/samples/TEST.OPC
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mtw)
install(FILES ${CMAKE_SOURCE_DIR}/dist/mtw.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME mtw)
# The setting file goes to /etc, where the programs read it, when the prefix
# is /usr (the package); under any other prefix to its etc/, as a sample
# that touches nothing outside the prefix. Decided when installing, since
# the prefix may be given only then (cmake --install --prefix).
# The default results folder goes beside it, in /var/lib/mtw for /usr: the
# programs, which read the setting file of their own prefix, write their
# results there unless the setting says otherwise, never into their own
# folder. It is made root's and not writable by the class: a lab gives it
# its group (README, "Pracownia").
install(CODE "
  set(etc \"\${CMAKE_INSTALL_PREFIX}/etc\")
  set(var \"\${CMAKE_INSTALL_PREFIX}/var/lib/mtw\")
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(etc /etc)
    set(var /var/lib/mtw)
  endif()
  file(INSTALL \"${CMAKE_SOURCE_DIR}/dist/mtw.conf\" DESTINATION \"\${etc}\")
  file(INSTALL DESTINATION \"\${var}/..\" TYPE DIRECTORY FILES \"${CMAKE_BINARY_DIR}/cpack/mtw\"
       DIR_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                       WORLD_READ WORLD_EXECUTE)
")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/cpack/mtw)

# The closed lab (README, "Pracownia"): the student program set-group-id to
# the lab's group, which owns the tests, the results file and the journal,
# and the default results folder that group's. Installed by root straight
# into place (no DESTDIR: the package does it in its postinst instead), the
# group is made when missing and both are given to it; anyone else is told
# the commands. MTW_INSTALL_GROUP names the group (empty: no set-id program,
# an open lab); the environment's value at install time comes first.
set(MTW_INSTALL_GROUP mtw CACHE STRING
    "The closed lab's group that ZDAJACY is installed set-group-id to (empty: none)")
install(CODE "
  set(group \"${MTW_INSTALL_GROUP}\")
  if(DEFINED ENV{MTW_INSTALL_GROUP})
    set(group \"\$ENV{MTW_INSTALL_GROUP}\")
  endif()
  set(var \"\${CMAKE_INSTALL_PREFIX}/var/lib/mtw\")
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(var /var/lib/mtw)
  endif()
  set(zdajacy \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/ZDAJACY\")
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(group STREQUAL \"\")
    message(STATUS \"ZDAJACY bez set-group-id (MTW_INSTALL_GROUP pusty): pracownia otwarta\")
  elseif(NOT \"\$ENV{DESTDIR}\" STREQUAL \"\" OR NOT uid STREQUAL \"0\")
    message(STATUS \"Pracownia zamknięta (README, Pracownia), jako root:\\n\"
      \"  getent group \${group} || groupadd --system \${group}\\n\"
      \"  chgrp \${group} \${zdajacy} && chmod 2755 \${zdajacy}\\n\"
      \"  chgrp \${group} \${var} && chmod 2770 \${var}\\n\"
      \"  mtw lab \${var}\")
  else()
    execute_process(COMMAND getent group \${group} OUTPUT_QUIET RESULT_VARIABLE none)
    if(NOT none EQUAL 0)
      execute_process(COMMAND groupadd --system \${group} RESULT_VARIABLE failed)
      if(NOT failed EQUAL 0)
        message(FATAL_ERROR \"groupadd --system \${group} failed\")
      endif()
    endif()
    foreach(what IN ITEMS \"2755;\${zdajacy}\" \"2770;\${var}\")
      list(GET what 0 mode)
      list(GET what 1 path)
      execute_process(COMMAND chgrp \${group} \${path} RESULT_VARIABLE failed)
      if(failed EQUAL 0)
        execute_process(COMMAND chmod \${mode} \${path} RESULT_VARIABLE failed)
      endif()
      if(NOT failed EQUAL 0)
        message(FATAL_ERROR \"chgrp \${group} / chmod \${mode} \${path} failed\")
      endif()
    endforeach()
    message(STATUS \"ZDAJACY set-group-id \${group}; \${var}: grupa \${group}, 2770; \"
      \"plik wyników i dziennik zakłada nauczyciel z grupy \${group}: mtw lab \${var}\")
  endif()
")

# The documentation of a Debian package: the lab guide (the README's
# sections on the lab), the copyright and the changelog, compressed as the
# policy wants.
set(MTW_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
# Who answers for the package (the changelog's and the package's
# maintainer) is the school's or the distributor's to say.
set(MTW_MAINTAINER "MTW <mtw@example.org>" CACHE STRING
    "The package's maintainer, as Name <address>")
configure_file(${CMAKE_SOURCE_DIR}/dist/changelog.in ${MTW_DOC_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${MTW_DOC_DIR}/pracownia.md.gz ${MTW_DOC_DIR}/changelog.gz
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/labguide ${CMAKE_SOURCE_DIR}/README.md
          ${MTW_DOC_DIR}/pracownia.md
  COMMAND gzip -9nf -k ${MTW_DOC_DIR}/pracownia.md
  COMMAND gzip -9nf -k ${MTW_DOC_DIR}/changelog
  DEPENDS ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/scripts/labguide ${MTW_DOC_DIR}/changelog
  COMMENT "Making the lab guide and the changelog")
add_custom_target(docs ALL DEPENDS ${MTW_DOC_DIR}/pracownia.md.gz ${MTW_DOC_DIR}/changelog.gz)
install(FILES ${MTW_DOC_DIR}/pracownia.md.gz ${MTW_DOC_DIR}/changelog.gz
              ${CMAKE_SOURCE_DIR}/dist/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual pages, each made at build time from its one source in man/ with
# the build's version.
set(MTW_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(pages)
foreach(page TEST ZDAJACY WYNIKI mtw)
  set(src ${CMAKE_SOURCE_DIR}/man/${page}.1.txt)
  set(out ${MTW_MAN_DIR}/${page}.1)
  # The folder is made here: only some generators make an output's folder.
  # The installed page is compressed (gzip -n: no name or time inside, so the
  # same sources give the same bytes), as Debian's policy wants.
  add_custom_command(OUTPUT ${out} ${out}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MTW_MAN_DIR}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/manpage ${src} ${out} ${PROJECT_VERSION}
    COMMAND gzip -9nf -k ${out}
    DEPENDS ${src} ${CMAKE_SOURCE_DIR}/man/ustawienia.txt ${CMAKE_SOURCE_DIR}/scripts/manpage
    COMMENT "Making the manual page ${page}(1)")
  list(APPEND pages ${out}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${pages})
install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Everything the rules above install, made by one target: scripts/package
# builds it, so a package made after scripts/start (which builds only the
# student program and mtw) lacks nothing.
add_custom_target(installed_files)
add_dependencies(installed_files TEST ZDAJACY WYNIKI mtw TEST_help man_pages docs)

# The Debian package: the runtime libraries it needs come from
# dpkg-shlibdeps, the setting file is the administrator's (a conffile).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mtw)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${MTW_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MTW_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Pracownia Sprawdzianów: testy komputerowe dla szkół")
# The long description, under the summary; lines of at most 80 characters.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Program nauczyciela TEST pisze, poprawia, chroni hasłami, drukuje
i importuje testy (także z banków pytań GIFT i Aiken); program ucznia
ZDAJACY służy do nauki i rozwiązywania testów w terminalu, a każde
rozwiązanie zostawia zapis w pliku wyników. WYNIKI i polecenie mtw pokazują
wyniki jako tabelę, CSV, podsumowanie z ocenami, stronę HTML albo podgląd
pracowni na żywo.
.
Pracownia to wiele terminali (albo stanowisk z udziałem sieciowym) i jeden
nauczyciel; przewodnik po jej ustawieniu jest w /usr/share/doc/mtw.")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion, cups-client")
# Staged with DESTDIR under the prefix /usr, whatever the build's own;
# the programs stripped of their debugging information.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The maintainer scripts make the closed lab's group and give the student
# program and the default results folder to it (dist/debian/postinst).
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/cpack/conffiles
    ${CMAKE_SOURCE_DIR}/dist/debian/postinst ${CMAKE_SOURCE_DIR}/dist/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
file(WRITE ${CMAKE_BINARY_DIR}/cpack/conffiles "/etc/mtw.conf\n")
include(CPack)
