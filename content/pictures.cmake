# The readings of every chart (values.csv), the chart pictures IMG0..IMG175
# and the point pictures HIMG1..HIMG12.
add_custom_command(
  OUTPUT ${out}/values.csv
  COMMAND ${gen} values ${CMAKE_CURRENT_SOURCE_DIR}/findings.tsv
          ${CMAKE_CURRENT_SOURCE_DIR}/patterns.tsv ${out}/values.csv
  DEPENDS kvorinta-contentgen findings.tsv patterns.tsv
  COMMENT "Drawing the readings of every chart from its finding's pattern"
  VERBATIM)

# The readings must keep the content's house rules before any chart is drawn.
add_custom_command(
  OUTPUT ${out}/rules.checked
  COMMAND ${gen} rules ${CMAKE_CURRENT_SOURCE_DIR}/findings.tsv
          ${CMAKE_CURRENT_SOURCE_DIR}/patterns.tsv ${out}/values.csv ${out}/rules.checked
  DEPENDS kvorinta-contentgen findings.tsv patterns.tsv ${out}/values.csv
  COMMENT "Holding the readings to the house rules"
  VERBATIM)

# The double-resolution charts are drawn too, for the check and the record of
# the set (checksums.sha256), but not embedded: the program draws them from
# the readings when a screen needs them, with the same renderer.
set(chart_files)
set(sharp_chart_files)
foreach(n RANGE 0 ${KVORINTA_LAST_CHART})
  list(APPEND chart_files ${out}/IMG${n}.bmp)
  list(APPEND sharp_chart_files ${out}/IMG${n}@2x.bmp)
endforeach()
add_custom_command(
  OUTPUT ${chart_files} ${sharp_chart_files}
  COMMAND ${gen} charts ${out}/values.csv ${out}
  DEPENDS kvorinta-contentgen ${out}/values.csv ${out}/rules.checked
  COMMENT "Drawing the chart pictures"
  VERBATIM)

file(GLOB view_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/points/views/*.svg)
set(point_files)
foreach(m RANGE 1 ${KVORINTA_POINT_COUNT})
  list(APPEND point_files ${out}/HIMG${m}.bmp ${out}/HIMG${m}@2x.bmp)
endforeach()
add_custom_command(
  OUTPUT ${point_files}
  COMMAND ${gen} points ${CMAKE_CURRENT_SOURCE_DIR}/points/points.tsv
          ${CMAKE_CURRENT_SOURCE_DIR}/points/views ${out}
  DEPENDS kvorinta-contentgen points/points.tsv ${view_files}
  COMMENT "Drawing the point pictures"
  VERBATIM)

list(APPEND content_files ${chart_files} ${point_files})
