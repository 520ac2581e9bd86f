#pragma once
// Finding a student: by identity (name, first name and date of birth, unique), by national
// student identifier, by the national registry's numbers (ELENOET with the school's code, and the
// registry ident kept unique: at most one student holds a value other than -1), and the match of
// a student record of another base with this base's students.
// Searches leave the found student current; main thread only.
#include <cstdint>
#include <string>

#include "domain/structure/KorEleve.h"

namespace korvale {

class TTranslateurCle;

bool RechercherEleveParIdentite(const std::string& nom, const std::string& prenom, double naissance);
// The identifier cut to 13 characters.
bool RechercherEleveParIdentifiantNational(const std::string& identifiant);
// The student holding registry ident `ident` (the current record kept); False and 0 when none.
bool DonnerEleveDeIdentSconet(int32_t ident, uint32_t& eleve);
// Gives `ident` to student record `eleve`, after taking it (-1) from the student that held it.
void AffecterIdentSconetEleve(int32_t ident, uint32_t eleve);
// The student of this base that `article` (a record of another base, ident `ident` there)
// designates, by identity, then national identifier, then ELENOET and school code; the
// correspondence (".ELE", ident, record number) goes into `translateur`. Nothing when none.
void TrouverEleveCorrespondant(const TArticleEleve& article, uint32_t ident, TTranslateurCle& translateur);

}  // namespace korvale
