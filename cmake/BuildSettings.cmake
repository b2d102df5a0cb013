# Settings supplied with the build. The two service addresses can be overridden at run time
# through environment variables (see README).
set(WORDWELL_LESSON_SERVER_URL "https://lessons.wordwell.app/" CACHE STRING "Lesson server base URL (ends in /)")
set(WORDWELL_DICTIONARY_URL "https://dictionary.yandex.net" CACHE STRING "Dictionary service host")
set(WORDWELL_CONTACT_EMAIL "support@wordwell.app" CACHE STRING "Contact address shown on the about screen")
set(WORDWELL_WEBSITE_URL "https://wordwell.app" CACHE STRING "Website shown on the about screen")
set(WORDWELL_CREDIT_LINE "Made by the Wordwell team" CACHE STRING "Credit line shown on the about screen")
set(WORDWELL_RIGHTS_NOTICE "© 2026 Wordwell. All rights reserved." CACHE STRING "Rights notice shown on the about screen")
set(WORDWELL_HTTP_TIMEOUT_MS 30000 CACHE STRING "Transfer timeout of every HTTP request in milliseconds")
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
