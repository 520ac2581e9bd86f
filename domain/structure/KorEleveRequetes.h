#pragma once
// The student table's request family (0x802A....) and its field changes with the student rules.
//
// The plain field changes are data (`REQUETES_CHAMPS_ELEVE`, served by the domain engine: names
// trimmed and cut, references checked, single, by-ident and list forms). The codes with rules of
// their own are registered by `EnregistrerRequetesEleve` and served here:
//   - the current-year regime sets the canteen days from the regime's meals (open weekdays only)
//     in the same write;
//   - an unchanged current-year MEF or B2I level answers False and opens no bracket; a B2I
//     level 2 marks the brevet's B2I evaluation;
//   - login 1 is refused when another student has it; the password and its "chosen" flag are
//     one write; the mobile number and its prefix are one write;
//   - the current-student mark changes in memory only (no bracket, no file, no client);
//   - a canteen weekday outside 0 (Monday) to 6 (Sunday) is refused, nothing changed;
//   - the exam series of a list sets the class's series when it has none and the series'
//     subjects for each student whose series changes;
//   - the brevet operations and the coefficient sets go to the grades' services.
// Every single form works on the current student (`...Eleve`) and by ident (`...EleveDeNumero`,
// position kept); the list forms take record numbers and leave in the list the students changed
// (answered to the client as idents under the list code).
#include <cstdint>
#include <string>
#include <vector>

#include "domain/structure/KorEleve.h"

namespace korvale {

// The plain field changes, served by the engine.
inline constexpr TRequeteChampTable REQUETES_CHAMPS_ELEVE[] = {
    {0x0201, ChampEleve::Nom}, {0x0202, ChampEleve::Prenom}, {0x0203, ChampEleve::DateNaissance},
    {0x0204, ChampEleve::LieuNaissance}, {0x0205, ChampEleve::Nationalite}, {0x0206, ChampEleve::Sexe},
    {0x0207, ChampEleve::DernierEtablissement}, {0x0209, ChampEleve::StatutCourant},
{0x020C, ChampEleve::CodeRNE}, {0x020E, ChampEleve::Octet572},
    {0x020F, ChampEleve::SerieExamen}, {0x0210, ChampEleve::Appel}, {0x0211, ChampEleve::NiveauASSR},
    {0x0216, ChampEleve::StatutCourant, true, true}, {0x021A, ChampEleve::Octet572, true, true},
    {0x021B, ChampEleve::Appel, true, true}, {0x021C, ChampEleve::NiveauASSR, true, true},
    {0x0226, ChampEleve::INE}, {0x0227, ChampEleve::RedoublementCourant},
    {0x0228, ChampEleve::RedoublementCourant, true, true}, {0x0229, ChampEleve::MEFPrecedent},
    {0x022A, ChampEleve::MEFPrecedent, true, true}, {0x022B, ChampEleve::ClassePrecedente},
    {0x022C, ChampEleve::ClassePrecedente, true, true}, {0x022D, ChampEleve::EtablissementPrecedent},
    {0x022E, ChampEleve::EtablissementPrecedent, true, true}, {0x0238, ChampEleve::DernierEtablissement, true},
    {0x0239, ChampEleve::Nationalite, true}, {0x023A, ChampEleve::LieuNaissance, true},
    {0x023C, ChampEleve::DateEntree}, {0x023D, ChampEleve::DateEntree, true}, {0x023E, ChampEleve::Adresse1},
    {0x023F, ChampEleve::Adresse2}, {0x0240, ChampEleve::Adresse3}, {0x0241, ChampEleve::Adresse4},
    {0x0242, ChampEleve::CodePostal}, {0x0243, ChampEleve::Ville}, {0x0244, ChampEleve::PaysAdresse},
    {0x0245, ChampEleve::PaysAdresse, true, true}, {0x0246, ChampEleve::EMail},
    {0x0248, ChampEleve::AccepteSMS}, {0x0249, ChampEleve::AccepteSMS, true, true},
    {0x024A, ChampEleve::AccepteEMail}, {0x024B, ChampEleve::AccepteEMail, true, true},
    {0x024C, ChampEleve::Prenom2}, {0x024D, ChampEleve::Prenom3}};

// Registers the codes served here (start-up, after the table).
void EnregistrerRequetesEleve();

// ---- Fields with rules (current student; True when written) ----
// The record's per-day meal bytes: the regime's meals (record number) on the school's open days,
// none on the others (the record is not written).
void AppliquerRepasRegimeEleve(uint32_t regime, TArticleEleve& article);
bool ModifierRegimeEleve(uint32_t regime);                 // 0x802A020A
bool ModifierMEFEleve(uint32_t mef);                       // 0x802A0237
bool ModifierNiveauB2IEleve(uint8_t niveau);               // 0x802A021E
bool ModifierMarqueCouranteEleve(uint8_t marque);          // 0x802A0213, memory only
bool ModifierRepasJourEleve(uint32_t jour, uint8_t repas);  // 0x802A0232; jour 0..6
bool ModifierRepasJoursOuvresEleve(uint8_t repas);         // 0x802A0234
bool ModifierPortableEleve(const std::string& indicatif, const std::string& numero);  // 0x802A0247
bool ModifierExamenEleve(uint32_t serie);                  // 0x802A020F
bool ModifierChampEleveDeNumero(uint32_t ident, int16_t champ, const void* valeur, uint16_t operation);

// ---- List forms ----
void ModifierRegimeEleves(TListeNumeros& liste, uint32_t regime);
void ModifierMEFEleves(TListeNumeros& liste, uint32_t mef);
void ModifierNiveauB2IEleves(TListeNumeros& liste, uint8_t niveau);
void ModifierRepasJourEleves(TListeNumeros& liste, uint32_t jour, uint8_t repas);
void ModifierRepasJoursOuvresEleves(TListeNumeros& liste, uint8_t repas);
// Every listed student that exists is answered; `serie` 0 is none.
void ModifierExamenEleves(TListeNumeros& liste, uint32_t serie);

// ---- Fields changed through the student orders ----
// The listed students (record numbers) that exist, the order run for them (while no order unit
// is installed, the field written here as the order does on the server); False when none is
// left or a change failed.
bool ExecuterOrdreEleves(TChampOrdreEleve champ, const std::vector<uint32_t>& eleves, uint32_t valeur,
                         double date = 0, int32_t annee = 0);
bool ExecuterOrdreEleve(TChampOrdreEleve champ, uint32_t valeur, double date = 0, int32_t annee = 0);

}  // namespace korvale
