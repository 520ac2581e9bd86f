/*
 * Describes the student contact table to the generic table engine, builds the contact routines on
 * it and adds telephone text formatting. Engine and routines share one current contact: creations
 * and searches move it and the modifying routines act on it, so a contact must be made current
 * before it is changed. Walks first collect a student's record numbers through the key, then read
 * each record under a position guard. Creation requests end in the same CreerTelephone as direct
 * calls. The formatting routines at the end touch no table.
 */
#include "domain/reference/KorTelephoneEleve.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorEleve.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/values/Octets.h"
#include "foundation/values/TexteCourt.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

// Order matters: the four texts from Identite to Portable must stay consecutive, because
// ModifierTexteTelephoneCourant finds a field by adding an index to T::Identite.
#define CHAMPS_TELEPHONE(X)                                                                                 \
  X(Ident, champ::Valeur) X(Eleve, champ::Reference(".ELE").Effacer()) X(Rang, champ::Valeur) X(Identite, champ::Texte) \
  X(Personnel, champ::Texte) X(Professionnel, champ::Texte) X(Portable, champ::Texte)                      \
  X(SMSPersonnel, champ::Valeur) X(SMSProfessionnel, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampTelephone, TArticleTelephone, CHAMPS_TELEPHONE)

namespace {
namespace T = ChampTelephone;
// A contact read from a mono-file whose student the base does not hold is dropped.
bool EstTelephoneDEleveConnu(const uint8_t* article) {
  return ArticleDeOctets<TArticleTelephone>(article).Eleve != 0;
}
// Three numbers take 12 bytes, the texts 46, 21 and 21 (length byte included), the SMS flags 2 and
// the padding 2: 104 in all. Portable has no place here.
inline constexpr TPlaceFichier PLACES_TELEPHONE_104[] = {
    {T::Ident}, {T::Eleve}, {T::Rang}, {T::Identite}, {T::Personnel}, {T::Professionnel}, {T::SMSPersonnel},
    {T::SMSProfessionnel}, Bourrage(2)};
// Portable adds 21 bytes and the padding loses one: 104 + 21 - 1 = 124. The memory record is 4
// bytes longer because it begins with Position.
inline constexpr TPlaceFichier PLACES_TELEPHONE_124[] = {
    {T::Ident}, {T::Eleve}, {T::Rang}, {T::Identite}, {T::Personnel}, {T::Professionnel}, {T::Portable},
    {T::SMSPersonnel}, {T::SMSProfessionnel}, Bourrage(1)};
inline constexpr TDispositionFichier DISPOSITIONS_TELEPHONE[] = {{{10, 0, 0, 0}, 104, PLACES_TELEPHONE_104},
                                                                 {{}, 124, PLACES_TELEPHONE_124}};
// Searched as key 2 below. Student before rank keeps a student's contacts side by side, which lets
// TelephonesDeEleve stop at the first record of another student.
inline constexpr TCleTable CLES_TELEPHONE[] = {{true,
                                               {KORVALE_SEGMENT(TArticleTelephone, Eleve, ComparerCardinaux),
                                                KORVALE_SEGMENT(TArticleTelephone, Rang, ComparerCardinaux)}}};
// The text codes 0x0201 to 0x0204 follow the order of TTexteTelephone.
// ModifierTexteTelephoneCourant computes them from that index, so the two must change together.
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_TELEPHONE[] = {
    {0x0201, T::Identite}, {0x0202, T::Personnel}, {0x0203, T::Professionnel},
    {0x0204, T::Portable}, {0x0205, T::SMSPersonnel}, {0x0206, T::SMSProfessionnel}};
// Creation: student ident, rank, identity (46), personal, professional and mobile (21 each), 3
// bytes not read. A student that names no record answers the failure with the current ident.
inline constexpr TChampRequete LU_CREATION_TELEPHONE[] = {lu::Reference(".ELE"), lu::Entier,   lu::Texte(45),
                                                         lu::Texte(20),         lu::Texte(20), lu::Texte(20)};
bool CreerTelephoneRecu(TContexteRequete& r) {
  // The comma operator runs RefuserCreation, then yields false. The indexes 0 to 5 follow the
  // order of LU_CREATION_TELEPHONE.
  if (r.Reference(0) == 0) return r.Table().RefuserCreation(), false;
  return CreerTelephone(r.Reference(0), r.U32(1), r.Texte(2), r.Texte(3), r.Texte(4), r.Texte(5));
}
inline constexpr TRequeteTable REQUETES_TELEPHONE[] = {{0x0100, LU_CREATION_TELEPHONE, CreerTelephoneRecu}};
inline constexpr TDescriptionTable DESCRIPTION_TELEPHONE = {
    .Extension = ".TEL", .Code = 40, .Compteur = 37, .Famille = 0x2B, .RequetesChamps = CHAMPS_MODIFIES_TELEPHONE,
    .TailleMemoire = sizeof(TArticleTelephone), .Champs = ChampTelephone::CHAMPS, .Dispositions = DISPOSITIONS_TELEPHONE,
    .Cles = CLES_TELEPHONE, .GarderMonoFichier = EstTelephoneDEleveConnu, .Requetes = REQUETES_TELEPHONE};
static_assert(EstDescriptionValide(DESCRIPTION_TELEPHONE));

// The contacts of a student record, in rank order.
std::vector<uint32_t> TelephonesDeEleve(uint32_t eleve) {
  std::vector<uint32_t> numeros;
  TTableDomaine& t = TableTelephone();
  PXi xi = t.Xi();
  if (xi == nullptr || eleve == 0) return numeros;
  // Taken before the current record's fields are overwritten to serve as the search key, so that
  // the caller finds its position again on return.
  TTableDomaine::TPosition position(t);
  TelephoneCourant().Eleve = eleve;
  // Rank 0 sorts before ranks 1 to 3, so the search starts ahead of the student's first contact.
  // With keys (7,1), (7,3) and (8,1), student 7 yields two numbers and the walk ends on 8.
  TelephoneCourant().Rang = 0;
  RechercherXi(xi, 2);
  for (bool positionne = StatutXi > 0; positionne && TelephoneCourant().Eleve == eleve; positionne = LireSuivantXi(xi, 2))
    numeros.push_back(t.NumeroCourant());
  return numeros;
}

// The record numbers are all collected before the first step runs, so a step that deletes its
// contact cannot disturb the walk through the key. A record that can no longer be read is skipped.
// The walk stops, and answers true, at the first step that returns true.
bool ParcourirTelephonesDeEleve(uint32_t eleve, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableTelephone();
  if (t.Xi() == nullptr) return false;
  TTableDomaine::TPosition position(t);
  for (uint32_t numero : TelephonesDeEleve(eleve))
    if (LireArticleXi(t.Xi(), numero) && traitement()) return true;
  return false;
}
}  // namespace

void InitialiserTelephoneEleve() {
  EnregistrerTableDomaine(DESCRIPTION_TELEPHONE);
  // Deleted with the student, and when it is put in history.
  ServicesEleve().DonneesEleveSupprimees.Enregistrer(
      "KorTelephoneEleve", [](uint32_t eleve, bool) { ParcourirTelephonesDeEleve(eleve, SupprimerTelephoneCourant); });
}

KORVALE_DEFINIR_ALIAS(ALIAS_TELEPHONE_ELEVE, TableTelephone, DESCRIPTION_TELEPHONE, ChampTelephone)

bool CreerTelephone(uint32_t eleve, uint32_t rang, std::string_view identite, std::string_view personnel,
                    std::string_view professionnel, std::string_view portable) {
  TTableDomaine& t = TableTelephone();
  // Without an Xi the call ends before anything is answered; past this point an answer is sent
  // whether or not the contact is created.
  if (t.Xi() == nullptr) return false;
  const uint32_t code = t.CodeRequete(0x0100);
  TTraitementEnCours traitement(code);
  bool cree = false;
  // A student has three contacts, ranks 1 to 3: the screens and imports address them so, and a
  // contact of another rank would never be shown nor replaced.
  if (ExisteEleve(eleve) && rang >= 1 && rang <= 3) {
    // Zeroed first, so a new contact starts with both SMS consents refused.
    TArticleTelephone a{};
    a.Eleve = eleve;
    a.Rang = rang;
    a.Identite.Ecrire(identite);
    a.Personnel.Ecrire(personnel);
    a.Professionnel.Ecrire(professionnel);
    a.Portable.Ecrire(portable);
    cree = t.Creer(reinterpret_cast<const uint8_t*>(&a));
  }
  // A refused creation is answered too, with status 0 and the ident of whichever contact is
  // current at that moment.
  uint8_t ident[4];
  octets_le::EcrireU32(ident, t.IdentCourant());
  EnvoyerReponseRequete(code, cree ? 1 : 0, 4, ident, false);
  return cree;
}

// The four texts follow one another in the record and in the field requests.
static_assert(T::Personnel == T::Identite + 1 && T::Professionnel == T::Identite + 2 && T::Portable == T::Identite + 3);
// One index selects both the field and the request code: Portable is 3, giving T::Identite + 3 and
// 0x0204.
bool ModifierTexteTelephoneCourant(TTexteTelephone texte, std::string_view valeur) {
  const uint16_t indice = static_cast<uint16_t>(texte);
  return TableTelephone().ModifierTexte(static_cast<int16_t>(T::Identite + indice), valeur,
                                        static_cast<uint16_t>(0x0201 + indice));
}

bool ModifierAccordSMSTelephoneCourant(bool professionnel, bool accord) {
  // Passed by address as one byte, the width of the record's SMS fields.
  const uint8_t valeur = accord ? 1 : 0;
  return TableTelephone().ModifierChamp(professionnel ? T::SMSProfessionnel : T::SMSPersonnel, &valeur,
                                        professionnel ? 0x0206 : 0x0205);
}

bool ModifierTextesTelephoneCourant(std::string_view identite, std::string_view personnel,
                                    std::string_view professionnel) {
  bool reussi = true;
  const std::pair<TTexteTelephone, std::string_view> textes[] = {
      {TTexteTelephone::Identite, identite}, {TTexteTelephone::Personnel, personnel},
      {TTexteTelephone::Professionnel, professionnel}};
  // The change stands before "&& reussi" so that one failure does not prevent the following texts
  // from being written.
  for (const auto& [champ, texte] : textes)
    if (!texte.empty()) reussi = ModifierTexteTelephoneCourant(champ, texte) && reussi;
  return reussi;
}

bool PositionnerTelephoneEleveCourant(uint32_t rang) {
  TTableDomaine& t = TableTelephone();
  TArticleTelephone modele{};
  modele.Eleve = TableEleve().NumeroCourant();
  modele.Rang = rang;
  // With no current student the search is not run, so the current contact does not move.
  return modele.Eleve != 0 && t.Rechercher(2, reinterpret_cast<const uint8_t*>(&modele));
}

bool ParcourirTelephonesEleveCourant(const std::function<bool()>& traitement) {
  return ParcourirTelephonesDeEleve(TableEleve().NumeroCourant(), traitement);
}

uint32_t CompterTelephonesEleveCourant() {
  return static_cast<uint32_t>(TelephonesDeEleve(TableEleve().NumeroCourant()).size());
}

namespace {
// Matches the capacity of the TTexteCourt<20> numbers in the record.
constexpr size_t kLongueurNumeroEleve = 20;
}  // namespace

// Only one character goes at each turn and the search restarts from the beginning, so removing
// "ab" from "aabb" gives "abb", then "bb". With a one-character argument, every occurrence
// disappears.
std::string SupprimerSousChaine(std::string_view sousChaine, std::string_view texte) {
  std::string r(texte);
  // An empty string is found at position 0 even in an empty text, so without this exit the loop
  // would never end.
  if (sousChaine.empty()) return r;
  for (size_t p = r.find(sousChaine); p != std::string::npos; p = r.find(sousChaine)) r.erase(p, 1);
  return r;
}

// Spaces go before the cut, so they do not count towards the 20 characters.
std::string SupprimerEspacesNumero(std::string_view texte) {
  return SupprimerSousChaine(" ", texte).substr(0, kLongueurNumeroEleve);
}

// An empty number is padded to 12 spaces and comes back empty, while "0612" comes back followed by
// 8 spaces.
std::string PreparerNumeroPourMasque(std::string_view numero) {
  const std::string r = TMethodesChaine::CompleterADroite(std::string(numero), 12);
  return r == std::string(12, ' ') ? std::string() : r;
}

std::string FormaterNumeroTelephone(std::string_view numero) {
  // This cut comes before the separators are removed, so they count towards the first 20
  // characters.
  std::string n(numero.substr(0, std::min(numero.size(), kLongueurNumeroEleve)));
  for (const char* separateur : {".", "-", "/", "\\", " "})
    n = SupprimerSousChaine(separateur, n).substr(0, kLongueurNumeroEleve);
  std::string texte;
  // "01.23-45" has become "012345" here and gives "01 23 45"; "12345" gives "12 34 5", since
  // substr shortens the last group by itself.
  for (size_t i = 0; i < n.size(); i += 2) {
    if (!texte.empty()) texte += ' ';
    texte += n.substr(i, 2);
  }
  return texte;
}

// The number starts at offset 21, after the prefix's length byte and 20 characters, so `bloc` must
// hold 42 readable bytes. Prefix "33" and number "0612345678" give "(33) 06 12 34 56 78".
std::string FormaterNumeroTelephoneAvecIndicatif(const uint8_t* bloc, bool avecIndicatif) {
  std::string texte = FormaterNumeroTelephone(LireTexteCourt(bloc + 21, kLongueurNumeroEleve));
  const std::string indicatif = LireTexteCourt(bloc, kLongueurNumeroEleve);
  if (!texte.empty() && avecIndicatif && !indicatif.empty()) texte = "(" + indicatif + ") " + texte;
  return texte;
}

}  // namespace korvale
