# The content set's facts, stated once. CMake uses them to name the pictures;
# facts.h.in carries them to the generator, the check, the lookups, the
# engine's limits and the tests.
set(KVORINTA_CHART_COUNT 176)   # IMG0 .. IMG175; chart n belongs to finding n
set(KVORINTA_FINDING_COUNT 176) # lines of the findings text
set(KVORINTA_QUESTION_COUNT 175) # questions 1..175; chart 0 is never asked
set(KVORINTA_CHART_WIDTH 492)
set(KVORINTA_CHART_HEIGHT 574)
set(KVORINTA_CHART_BITS 4)
set(KVORINTA_POINT_COUNT 12)    # HIMG1 .. HIMG12
set(KVORINTA_POINT_MIN_WIDTH 127)
set(KVORINTA_POINT_MAX_WIDTH 163)
set(KVORINTA_POINT_MIN_HEIGHT 138)
set(KVORINTA_POINT_MAX_HEIGHT 160)

# A chart resource: 40-byte header, a colour table of 2^bits entries of 4
# bytes, pixel rows padded to 4 bytes.
math(EXPR KVORINTA_CHART_STRIDE
     "(${KVORINTA_CHART_WIDTH} * ${KVORINTA_CHART_BITS} + 31) / 32 * 4")
math(EXPR KVORINTA_CHART_BYTES
     "40 + 4 * (1 << ${KVORINTA_CHART_BITS}) + ${KVORINTA_CHART_STRIDE} * ${KVORINTA_CHART_HEIGHT}")
math(EXPR KVORINTA_LAST_CHART "${KVORINTA_CHART_COUNT} - 1")

# Every picture also comes drawn at double resolution ("IMG7@2x"), for
# high-density screens: the same format at twice the size.
set(KVORINTA_SHARP_SCALE 2)
math(EXPR KVORINTA_SHARP_CHART_WIDTH "${KVORINTA_CHART_WIDTH} * ${KVORINTA_SHARP_SCALE}")
math(EXPR KVORINTA_SHARP_CHART_HEIGHT "${KVORINTA_CHART_HEIGHT} * ${KVORINTA_SHARP_SCALE}")
math(EXPR KVORINTA_SHARP_CHART_STRIDE
     "(${KVORINTA_SHARP_CHART_WIDTH} * ${KVORINTA_CHART_BITS} + 31) / 32 * 4")
math(EXPR KVORINTA_SHARP_CHART_BYTES
     "40 + 4 * (1 << ${KVORINTA_CHART_BITS}) + ${KVORINTA_SHARP_CHART_STRIDE} * ${KVORINTA_SHARP_CHART_HEIGHT}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/facts.h.in ${PROJECT_BINARY_DIR}/generated/content/facts.h
               @ONLY)
add_library(content_facts INTERFACE)
target_include_directories(content_facts INTERFACE ${PROJECT_BINARY_DIR}/generated)
