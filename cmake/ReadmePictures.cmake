# cmake -D PREVIEW=<yukipom-preview> -D PROGRAM=<yukipom> -D WORK=<scratch folder>
#       -D DOCS=<docs folder> -P ReadmePictures.cmake
#
# Draws the README's pictures: a still of the real window, title bar and
# menu bar included, in the middle of a show (ReadmeWindow.sh, on a private
# X server), and an animated GIF of White Xmas at the show's own ten frames
# a second that loops without a jump. Both come out the same on every run.
cmake_minimum_required(VERSION 3.25)
foreach(var PREVIEW PROGRAM WORK DOCS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ReadmePictures.cmake needs -D ${var}=...")
  endif()
endforeach()
find_program(CONVERT convert REQUIRED)  # ImageMagick

set(still_pattern tatumaki)
set(still_tick 72)
# Steps 41 to 120 of White Xmas; over the last ten of them the picture
# dissolves into the ten steps before 41, so the last frame leads straight
# into the first.
set(animated_pattern cocktail)
set(animated_first 41)
set(animated_count 80)
set(dissolve_count 10)

function(run_preview pattern ticks out)
  file(REMOVE_RECURSE "${out}")
  execute_process(COMMAND "${PREVIEW}" --pattern ${pattern} --ticks ${ticks} --out "${out}"
                  COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# The preview's picture of tick `tick` in `folder`, in `path_var`.
function(tick_picture folder tick path_var)
  string(LENGTH "000${tick}" length)
  math(EXPR start "${length} - 4")
  string(SUBSTRING "000${tick}" ${start} 4 name)
  set(${path_var} "${folder}/tick-${name}.png" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${DOCS}")
run_preview(${still_pattern} ${still_tick} "${WORK}/still")
tick_picture("${WORK}/still" ${still_tick} step_frame)
execute_process(
  COMMAND "${CMAKE_CURRENT_LIST_DIR}/ReadmeWindow.sh" "${PROGRAM}" "${step_frame}"
          "${DOCS}/screenshot.png" "${WORK}/window"
  COMMAND_ERROR_IS_FATAL ANY)

math(EXPR animated_last "${animated_first} + ${animated_count} - 1")
math(EXPR dissolve_first "${animated_last} - ${dissolve_count} + 1")
run_preview(${animated_pattern} ${animated_last} "${WORK}/animated")
set(frames "")
foreach(tick RANGE ${animated_first} ${animated_last})
  tick_picture("${WORK}/animated" ${tick} picture)
  if(tick GREATER_EQUAL dissolve_first)
    # The n-th of the dissolving frames shows n/(count + 1) of the step
    # (count + 1 - n) before the loop's first.
    math(EXPR n "${tick} - ${dissolve_first} + 1")
    math(EXPR earlier "${animated_first} - ${dissolve_count} - 1 + ${n}")
    math(EXPR share "100 * ${n} / (${dissolve_count} + 1)")
    tick_picture("${WORK}/animated" ${earlier} earlier_picture)
    set(blended "${WORK}/animated/loop-${tick}.png")
    execute_process(
      COMMAND "${CONVERT}" "${picture}" "${earlier_picture}" -compose blend
              -define compose:args=${share} -composite "${blended}"
      COMMAND_ERROR_IS_FATAL ANY)
    set(picture "${blended}")
  endif()
  list(APPEND frames "${picture}")
endforeach()
execute_process(
  COMMAND "${CONVERT}" -delay 10 -loop 0 ${frames} +dither -layers Optimize "${DOCS}/show.gif"
  COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Wrote ${DOCS}/screenshot.png and ${DOCS}/show.gif")
