# cmake -DSITE=<site folder> -DTEMPLATE=<service-worker.js> -P write_service_worker.cmake
# Writes SITE/service-worker.js with the list of the site's files and a
# version that hashes them, so a changed page is a new version.
file(GLOB_RECURSE site_files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM site_files service-worker.js)
list(SORT site_files)
set(hashes "")
set(listed "'./'")
foreach(name IN LISTS site_files)
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
  string(APPEND listed ", '${name}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 RAGDUEL_SITE_VERSION)
set(RAGDUEL_SITE_FILES ${listed})
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
