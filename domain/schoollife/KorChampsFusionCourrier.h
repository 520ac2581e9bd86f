#pragma once
// The merge fields a letter's text offers: the placeholders («name») the letter editor writes
// into a letter and the letter engine fills in when the letter is produced. Two lists: the
// company and internship letters', and the student letters' (attendance, discipline, sent to the
// family). The names are Windows-1252 texts of at most 25 characters; entries made of dashes
// and a title are headings, offered as separators and never filled in.
#include <cstdint>
#include <span>
#include <string>

namespace korvale {

std::span<const char* const> ChampsFusionCourrier();       // 63 names, from 0
std::span<const char* const> ChampsFusionCourrierEleve();  // 77 names, from 0

// The placeholder of field `numero` of a list: 0xAB, the name, 0xBB. A number outside the list
// gives an empty text (the callers pass none, but a wrong one must not read past the list).
std::string DonnerChampFusion(std::span<const char* const> champs, int32_t numero);
std::string DonnerChampFusionCourrier(int32_t numero);
std::string DonnerChampFusionCourrierEleve(uint8_t numero);

}  // namespace korvale
