# Rasterises the game's SVG sprites to PNG at build time.
#
# lanekeep_add_art(MANIFEST) reads the sprite manifest (assets/art/art.json: a "sprites" array whose entries name
# the sprite, its SVG file relative to the manifest, and its output width and height in px) and adds, for every
# sprite, a build step that runs rsvg-convert -w W -h H into ${CMAKE_BINARY_DIR}/assets/art/NAME.png. The manifest
# itself is copied next to the PNGs, since the game reads the pivots and anchors from it. All of it hangs on the
# target `art`, which is part of ALL. Sets LANEKEEP_ART_DIR in the caller's scope to the folder of the PNGs.

function(lanekeep_add_art manifest)
  find_program(LANEKEEP_RSVG_CONVERT rsvg-convert)
  if(NOT LANEKEEP_RSVG_CONVERT)
    message(FATAL_ERROR
      "rsvg-convert was not found, and the sprites are rasterised with it at build time. "
      "Install it with: apt-get install librsvg2-bin")
  endif()
  if(NOT EXISTS "${manifest}")
    message(FATAL_ERROR "lanekeep_add_art: the sprite manifest ${manifest} does not exist")
  endif()

  get_filename_component(src_dir "${manifest}" DIRECTORY)
  set(out_dir "${CMAKE_BINARY_DIR}/assets/art")
  file(MAKE_DIRECTORY "${out_dir}")
  # a changed manifest (a sprite added, a size changed) must re-run the configure step
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${manifest}")

  _lanekeep_read_art_manifest("${manifest}" json count)

  set(outputs "")
  set(seen "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      _lanekeep_art_sprite("${json}" ${i} "${manifest}" "${src_dir}" "${seen}")
      list(APPEND seen "${name}")
      set(png "${out_dir}/${name}.png")
      add_custom_command(
        OUTPUT "${png}"
        COMMAND "${LANEKEEP_RSVG_CONVERT}" -w ${width} -h ${height} -o "${png}" "${src_dir}/${svg}"
        DEPENDS "${src_dir}/${svg}"
        COMMENT "Rasterising sprite ${name} (${width}x${height})"
        VERBATIM)
      list(APPEND outputs "${png}")
    endforeach()
  endif()

  add_custom_command(
    OUTPUT "${out_dir}/art.json"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${manifest}" "${out_dir}/art.json"
    DEPENDS "${manifest}"
    COMMENT "Copying the sprite manifest"
    VERBATIM)
  add_custom_target(art ALL DEPENDS ${outputs} "${out_dir}/art.json")
  set(LANEKEEP_ART_DIR "${out_dir}" PARENT_SCOPE)
endfunction()

# Reads the manifest into json and the number of its sprites into count, or stops naming the file.
function(_lanekeep_read_art_manifest manifest json_out count_out)
  file(READ "${manifest}" json)
  string(JSON count ERROR_VARIABLE err LENGTH "${json}" sprites)
  if(err)
    message(FATAL_ERROR "${manifest}: no readable \"sprites\" array (${err})")
  endif()
  set(${json_out} "${json}" PARENT_SCOPE)
  set(${count_out} "${count}" PARENT_SCOPE)
endfunction()

# Reads sprite #index of the manifest into name, svg, width and height in the caller's scope, or stops naming
# the file, the sprite and the field: names become file names (a safe alphabet, unique among `seen`), the
# SVG lies inside the manifest's folder, the sizes are whole numbers of px. scripts/art.sh uses it too.
function(_lanekeep_art_sprite json index manifest src_dir seen)
  _lanekeep_art_field(name "${json}" ${index} name "${manifest}")
  _lanekeep_art_field(svg "${json}" ${index} svg "${manifest}")
  _lanekeep_art_field(width "${json}" ${index} width "${manifest}")
  _lanekeep_art_field(height "${json}" ${index} height "${manifest}")
  if(NOT name MATCHES "^[a-z0-9_]+$")
    message(FATAL_ERROR "${manifest}: sprite #${index}: field \"name\" is \"${name}\"; use lower-case letters, digits and _")
  endif()
  if(name IN_LIST seen)
    message(FATAL_ERROR "${manifest}: sprite #${index}: the name \"${name}\" is used twice")
  endif()
  if(NOT svg MATCHES "^[A-Za-z0-9_/]+\\.svg$" OR svg MATCHES "(^|/)\\.\\.(/|$)")
    message(FATAL_ERROR "${manifest}: sprite ${name}: field \"svg\" is \"${svg}\"; give a .svg path inside the manifest's folder")
  endif()
  if(NOT EXISTS "${src_dir}/${svg}")
    message(FATAL_ERROR "${manifest}: sprite ${name}: field \"svg\": ${src_dir}/${svg} does not exist")
  endif()
  foreach(field width height)
    if(NOT ${field} MATCHES "^[1-9][0-9]*$" OR ${field} GREATER 8192)
      message(FATAL_ERROR "${manifest}: sprite ${name}: field \"${field}\" is \"${${field}}\"; give a whole number of px from 1 to 8192")
    endif()
  endforeach()
  foreach(out name svg width height)
    set(${out} "${${out}}" PARENT_SCOPE)
  endforeach()
endfunction()

# Reads one field of sprite #index into out, or stops the configure step naming the file, the sprite and the field.
function(_lanekeep_art_field out json index field manifest)
  string(JSON value ERROR_VARIABLE err GET "${json}" sprites ${index} ${field})
  if(err)
    message(FATAL_ERROR "${manifest}: sprite #${index}: field \"${field}\" is missing or unreadable (${err})")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
