// The design text: records split by '|', fields by ';', numbers by ','. Reads one record at a
// time into a typed value, or says in one line why it cannot.
//
//   main;nx,ny,nz;<any>;x,y,z         opens the main grid (must come first)
//   cube;dx,dy,dz;r,g,b,a;x,y,z       a leaf cube when dx is 0, otherwise a subdivided cell
//   child_end                         closes the current subdivided cell
// Any other kind, the empty record included, is skipped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"
#include "core/Math.h"

namespace vantor {

namespace DesignText {

// A plain split on one character; empty pieces stay ("a|" gives "a" and "").
std::vector<std::string_view> Split(std::string_view text, char separator);

// Three whole numbers joined by ',' (more pieces are not looked at), each as the game's number
// parser reads an int (core/NumberFormat.h). Colour channels are whole numbers from 0 to 255.
std::optional<Vec3i> ParseVec3i(std::string_view field);

// Field `index` of a record (split on ';'); empty when the record has fewer fields.
std::string_view Field(std::string_view record, size_t index);

enum class Kind { Main, Cube, ChildEnd, Other };

// The kind named by a record's first field (exact, case-sensitive).
Kind KindOf(std::string_view record);

struct Record {
    Kind kind = Kind::Other;
    Vec3i size{0};      // main: the grid size; cube: the division
    Color32 color{};    // cube only
    Vec3i cell{0};      // main: its position field; cube: its cell in the current grid
};

// Reads a record. On a missing field, a number that does not parse or a colour channel out of
// range it returns nothing and puts the reason in `error`. Sizes and divisions must not be
// negative: they size the cell arrays.
std::optional<Record> Parse(std::string_view record, std::string* error = nullptr);
// The same into `out`; returns the reason when it cannot, null when it can.
const char* ParseInto(std::string_view record, Record& out);

}  // namespace DesignText

}  // namespace vantor
