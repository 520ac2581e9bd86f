/*
 * Changes the base's parameter record through one table, whose rows tie an order code to a field,
 * a value form and optional rules. Received orders enter through the Traiter functions, which
 * check the code's family, and local callers through the typed Modifier functions, which build the
 * same data bytes. Both meet in ModifierParametreBase, where the value is measured, decoded into a
 * copy, checked and compared, then written inside a modification bracket and sent to the current
 * client. A new setting usually needs only a new row, plus a hook call if other modules must
 * follow the change.
 */
#include "domain/reference/KorModificationParametresBase.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/system/Registre.h"
#include "foundation/values/Octets.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/NetXiKor.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"

namespace korvale {
namespace {

// ---------------------------------------------------------------- the description

// The form of a code's value in its data.
enum TFormeValeurParametre : uint8_t {
  FV_Octet,   // 1 byte
  FV_Entier,  // int32
  FV_Date,    // double
  FV_Mot,     // uint16
  FV_Texte,   // length byte and characters, cut to `Coupe`
  FV_Bloc,    // the field's bytes
  FV_Modele,  // uint32 ident of a record of the table `Table` (0 none)
};

enum TMarqueParametre : uint8_t {
  // These are bits to combine: the import block carries MP_Toujours | MP_Force, 3. The index marks
  // tell where an array element's number travels and, through PlaceValeur, how far into the data
  // the value starts.
  MP_Toujours = 1,          // no comparison with the stored value
  MP_Force = 2,             // sent whatever the request in progress
  MP_IndiceOctetDate = 4,   // data [index byte, 7 bytes, value]
  MP_IndiceEntier = 8,      // data [int32 index, value]
  MP_IndiceParametre = 16,  // index in the order's parameter
};

// What a setter's extra effect is told.
struct TChangementParametre {
  uint32_t Code;
  int32_t Indice;         // element of an array field (0 otherwise)
  const uint8_t* Ancien;  // the field's bytes before and after the write
  // Both pointers lead into vectors local to ModifierParametreBase: an effect may read them during
  // its call but must not keep them.
  const uint8_t* Nouveau;
};
using TEffetParametre = void (*)(const TChangementParametre& changement);
using TAccepterParametre = bool (*)(const uint8_t* valeur);
using TPreparerParametre = void (*)(uint8_t* valeur);
using TEgalParametre = bool (*)(const uint8_t* stocke, const uint8_t* valeur);

// One row of the settings table. A null function pointer skips its step, except Egal, whose
// absence means an ordinary text or byte comparison.
struct TChampModifiable {
  uint32_t Code;
  uint16_t Offset;   // of the field (its first element)
  uint16_t Largeur;  // of one element in the record (a text: its capacity + 1)
  uint8_t Forme;
  // May be smaller than the field's capacity: IdentiteEtablissement6 has room for 40 characters
  // but takes 30.
  uint8_t Coupe = 0;   // a text's width on the wire
  uint8_t Nombre = 1;  // elements of an array field
  // The number that designates the first element outside: with 1, numbers 1 and 2 stand for
  // elements 0 and 1.
  uint8_t PremierIndice = 0;
  uint8_t Marques = 0;
  // The field already holds the new value when this runs.
  TEffetParametre Effet = nullptr;  // inside the modification bracket
  TEffetParametre Apres = nullptr;  // after it
  // Judges the candidate bytes before anything is written; false refuses the change.
  TAccepterParametre Accepter = nullptr;
  // May rewrite the candidate bytes. It runs after Accepter and before the comparison, so what it
  // fills in is both stored and sent.
  TPreparerParametre Preparer = nullptr;
  TEgalParametre Egal = nullptr;
  const char* Table = nullptr;  // FV_Modele
};

// ---- Extra effects ----

void FermerDemiJourneesSansCours(const TChangementParametre& c) {
  // The 14 bytes are 7 days of 2 half-days: the second half of day 3 is byte 2 * 3 + 1 = 7. Only
  // worked days are reported, and the hook receives the count of worked days before the day, not
  // the day's own number: with days 0, 1 and 3 worked, day 3 is passed as 2.
  const TParametresBase& p = ParametresBase();
  if (p.AvecCours == 0) return;
  for (int32_t jour = 0; jour < 7; ++jour) {
    if (p.JoursOuvres[jour] == 0) continue;
    for (int32_t demi = 0; demi < 2; ++demi)
      if (c.Nouveau[2 * jour + demi] == 0)
        CrochetsParametresBase().DemiJourneeFermee.Executer(CompterJoursOuvresAvant(jour), demi);
  }
}
// The list of worked days derives from the bytes just written, so it has to be rebuilt after the
// write, not before.
void RelisterJoursOuvres(const TChangementParametre&) { ListerJoursOuvres(); }
void DeplacerBornesClasses(const TChangementParametre& c) {
  // The hook takes the new bound before the old one; the index is the bound's number, 0 to 5.
  CrochetsParametresBase().BorneDecoupageModifiee.Executer(c.Indice, octets_le::LireDouble(c.Nouveau),
                                                          octets_le::LireDouble(c.Ancien));
}
void AppliquerAbsenceOuverte(const TChangementParametre& c) {
  CrochetsParametresBase().AbsenceOuverteModifiee.Executer(c.Nouveau[0]);
}
void AppliquerGestionFilieres(const TChangementParametre& c) {
  CrochetsParametresBase().GestionFilieresModifiee.Executer(c.Nouveau[0]);
}
void AppliquerIndicatif(const TChangementParametre& c) {
  // 20 is the field's capacity, its 21 bytes less the length byte.
  CrochetsParametresBase().IndicatifModifie.Executer(LireTexteCourt(c.Nouveau, 20));
}
// The label arrays follow the number of places (P + 1 entries each).
void RedimensionnerAvecPlaces(const TChangementParametre& c) {
  // With 24-byte entries, going from 40 to 48 places takes each array from 41 * 24 = 984 to 49 *
  // 24 = 1,176 bytes.
  const int32_t entree = int32_t(sizeof(TEntreeHeurePlace));
  RedimensionnerLibellesHeures((int32_t(octets_le::LireU32(c.Ancien)) + 1) * entree,
                               (int32_t(octets_le::LireU32(c.Nouveau)) + 1) * entree);
}

// The setters after which week places no longer mean what they meant: the grid's own, the
// worked days and half-days, the week's first day.
bool ChangeGrilleHoraire(uint32_t code) {
  // True makes ModifierParametreBase run the GrilleHoraireModifiee hook, so a new setter that
  // shifts week places belongs in this test.
  return FamilleRequete(code) == 0x00050000 || code == 0x80010002 || code == 0x80010004 || code == 0x8001000a;
}

// The four bytes are reread as signed, so FF FF FF FF is -1 and is refused, as is 0.
bool EntierPositif(const uint8_t* valeur) { return int32_t(octets_le::LireU32(valeur)) > 0; }
// A place is at least a minute of the day: more places than a day's 1,440 minutes mean nothing,
// and the two label arrays (24 bytes an entry) and every later save would take that count.
constexpr int32_t kPlacesParJourMax = 24 * 60;
// Refuses 0 and 1,441 but accepts 1,440. This runs before RedimensionnerAvecPlaces, whose largest
// request is therefore 1,441 * 24 = 34,584 bytes.
bool PlacesParJourAdmises(const uint8_t* valeur) {
  const int32_t places = int32_t(octets_le::LireU32(valeur));
  return places > 0 && places <= kPlacesParJourMax;
}

// An empty source path of the automatic import: the session's base of the source product.
void CompleterCheminImport(uint8_t* bloc) {
  // Byte 20 is the length byte of the path, so a path already given is kept.
  if (bloc[20] != 0) return;
  // The path fills bytes 20 to 275 of the block; byte 352 chooses which session value replaces an
  // empty one.
  EcrireTexteCourt(bloc + 20, 255, LireValeurSession(bloc[352] == 1 ? "Base QV" : "Base Lum"));
}

// A suspension range is unchanged when its flag and its two times are.
bool PlagesEgales(const uint8_t* a, const uint8_t* b) {
  // Bytes 1 to 7 lie between the flag and the two 8-byte times and are left out, so different
  // filler there does not count as a change.
  return a[0] == b[0] && std::memcmp(a + 8, b + 8, 16) == 0;
}

// Offsets and widths come from the struct itself, so a member that moves in TParametresBase takes
// its setter along.
#define KORVALE_CHAMP_PB(champ) uint16_t(offsetof(TParametresBase, champ))
#define KORVALE_LARGEUR_PB(champ) uint16_t(sizeof(TParametresBase::champ))

// The members of these two blocks are addressed by byte distance from here, so a change in their
// inner layout must be carried into the rows by hand.
constexpr uint16_t kOffsetGrille = KORVALE_CHAMP_PB(GrilleHoraire);
constexpr uint16_t kOffsetImport = KORVALE_CHAMP_PB(ImportAutomatique);

// The builders keep width and form in step. ModifierParametreBase checks the length against
// TailleValeur but copies Largeur bytes, so the two must agree for every form except text.
constexpr TChampModifiable Octet(uint32_t code, uint16_t offset, uint8_t marques = 0) {
  return {code, offset, 1, FV_Octet, 0, 1, 0, marques};
}
constexpr TChampModifiable Entier(uint32_t code, uint16_t offset, uint8_t marques = 0) {
  return {code, offset, 4, FV_Entier, 0, 1, 0, marques};
}
constexpr TChampModifiable Date(uint32_t code, uint16_t offset) { return {code, offset, 8, FV_Date}; }
// The width counts the length byte and the cut does not: a 30-character text has 31 and 30.
constexpr TChampModifiable Texte(uint32_t code, uint16_t offset, uint16_t largeur, uint8_t coupe) {
  return {code, offset, largeur, FV_Texte, coupe};
}
// Unless told otherwise, a block is written and sent even when its bytes have not changed.
constexpr TChampModifiable Bloc(uint32_t code, uint16_t offset, uint16_t largeur, uint8_t marques = MP_Toujours) {
  return {code, offset, largeur, FV_Bloc, 0, 1, 0, marques};
}
constexpr TChampModifiable Modele(uint32_t code, uint16_t offset, const char* table) {
  TChampModifiable c{code, offset, 4, FV_Modele};
  c.Table = table;
  return c;
}
// Replaces both effects; a null first one leaves only the step that runs after the bracket.
constexpr TChampModifiable AvecEffet(TChampModifiable c, TEffetParametre effet, TEffetParametre apres = nullptr) {
  c.Effet = effet;
  c.Apres = apres;
  return c;
}
// Offset and width stay those of one element. The marks are added to those of the row, while the
// count and the first index replace its own.
constexpr TChampModifiable Tableau(TChampModifiable c, uint8_t nombre, uint8_t premier, uint8_t marques) {
  c.Nombre = nombre;
  c.PremierIndice = premier;
  c.Marques |= marques;
  return c;
}

// Every setter: the code, its field and its rules.
constexpr TChampModifiable CHAMPS_MODIFIABLES_PARAMETRES[] = {
    // 0x8001: calendar and base options
    Date(0x80010000, KORVALE_CHAMP_PB(DebutAnneeScolaire)),
    Texte(0x80010001, KORVALE_CHAMP_PB(NomEtablissement), KORVALE_LARGEUR_PB(NomEtablissement), 255),
    AvecEffet(Bloc(0x80010002, KORVALE_CHAMP_PB(DemiJourneesOuvrees), 14, MP_Toujours | MP_Force),
              FermerDemiJourneesSansCours),
    Texte(0x80010003, KORVALE_CHAMP_PB(LibelleAnneeScolaire), KORVALE_LARGEUR_PB(LibelleAnneeScolaire), 12),
    AvecEffet(Bloc(0x80010004, KORVALE_CHAMP_PB(JoursOuvres), 7), nullptr, RelisterJoursOuvres),
    Date(0x80010005, KORVALE_CHAMP_PB(DebutSelectionDates)),
    Date(0x80010006, KORVALE_CHAMP_PB(FinSelectionDates)),
    Tableau(AvecEffet(Date(0x80010007, KORVALE_CHAMP_PB(BornesDecoupage)), DeplacerBornesClasses), 6, 0,
            MP_IndiceOctetDate),
    Tableau(Entier(0x80010008, KORVALE_CHAMP_PB(PeriodeCouranteParDecoupage)), 5, 0, MP_IndiceEntier),
    Octet(0x80010009, KORVALE_CHAMP_PB(AvecCours)),
    Entier(0x8001000a, KORVALE_CHAMP_PB(PremierJourSemaine)),
    Date(0x8001000b, KORVALE_CHAMP_PB(ParametreDate900)),
    [] {
      // No builder takes Egal, so a lambda called on the spot sets it. The marks are 0 so that an
      // unchanged range is not sent again, and the order's parameter names range 1 or 2.
      TChampModifiable c = Tableau(Bloc(0x8001000c, KORVALE_CHAMP_PB(PlagesSuspensionImport), 24, 0), 2, 1,
                                   MP_IndiceParametre);
      c.Egal = PlagesEgales;
      return c;
    }(),
    Modele(0x8001000d, KORVALE_CHAMP_PB(ModelesCourriersEtSMS), ".LTY"),
    Modele(0x8001000e, KORVALE_CHAMP_PB(ModelesCourriersEtSMS) + 4, ".LTY"),
    Modele(0x8001000f, KORVALE_CHAMP_PB(ModelesCourriersEtSMS) + 8, ".STY"),
    Modele(0x80010010, KORVALE_CHAMP_PB(ModelesCourriersEtSMS) + 12, ".STY"),
    [] {
      // The path is completed before the block is stored and sent, so the client receives the
      // filled-in path too.
      TChampModifiable c = Bloc(0x80010011, kOffsetImport, 360, MP_Toujours | MP_Force);
      c.Preparer = CompleterCheminImport;
      return c;
    }(),
    {0x80010012, uint16_t(kOffsetImport + 336), 2, FV_Mot, 0, 1, 0, MP_Toujours | MP_Force},
    AvecEffet(Octet(0x80010013, KORVALE_CHAMP_PB(AutoriserAbsenceOuverte)), nullptr, AppliquerAbsenceOuverte),
    Octet(0x80010014, KORVALE_CHAMP_PB(OptionCalculDemiJournee)),
    // 0x8002: identity of the school
    Texte(0x80020001, KORVALE_CHAMP_PB(IdentiteEtablissement1), 256, 255),
    Texte(0x80020002, KORVALE_CHAMP_PB(IdentiteEtablissement2), 256, 255),
    Texte(0x80020003, KORVALE_CHAMP_PB(IdentiteEtablissement3), 11, 10),
    Texte(0x80020004, KORVALE_CHAMP_PB(IdentiteEtablissement4), 31, 30),
    Texte(0x80020005, KORVALE_CHAMP_PB(IdentiteEtablissement5), 31, 30),
    Texte(0x80020006, KORVALE_CHAMP_PB(IdentiteEtablissement6), 41, 30),
    Texte(0x80020007, KORVALE_CHAMP_PB(IdentiteEtablissement7), 21, 20),
    Texte(0x80020008, KORVALE_CHAMP_PB(IdentiteEtablissement8), 21, 20),
    Texte(0x80020009, KORVALE_CHAMP_PB(IdentiteEtablissement9), 21, 20),
    Texte(0x8002000a, KORVALE_CHAMP_PB(NumeroEtablissement), 9, 8),
    Texte(0x8002000b, KORVALE_CHAMP_PB(EMailEtablissement), 51, 50),
    Texte(0x8002000c, KORVALE_CHAMP_PB(AdresseInternet), 201, 200),
    // 0x8005: the time grid's eight integers in their order, then the alternating weeks
    Entier(0x80050000, kOffsetGrille + 0),
    [] {
      TChampModifiable c = Entier(0x80050001, kOffsetGrille + 4);
      c.Accepter = EntierPositif;
      return c;
    }(),
    Entier(0x80050002, kOffsetGrille + 8),
    [] {
      // The resizing runs inside the bracket, after Accepter has bounded the new count.
      TChampModifiable c = AvecEffet(Entier(0x80050003, kOffsetGrille + 12), RedimensionnerAvecPlaces);
      c.Accepter = PlacesParJourAdmises;
      return c;
    }(),
    Entier(0x80050004, kOffsetGrille + 16),
    Entier(0x80050005, kOffsetGrille + 20),
    Entier(0x80050006, kOffsetGrille + 24),
    Entier(0x80050007, kOffsetGrille + 28),
    Bloc(0x80050008, kOffsetGrille + 32, 52),
    // 0x8006: display and management options
    Octet(0x80060000, KORVALE_CHAMP_PB(OptionParametre06)),
    Entier(0x80060001, KORVALE_CHAMP_PB(ParametreEntier08)),
    Entier(0x80060002, KORVALE_CHAMP_PB(ParametreEntier0C)),
    Octet(0x80060003, KORVALE_CHAMP_PB(AfficherMoyenneGenerale)),
    Octet(0x80060004, KORVALE_CHAMP_PB(ImprimerMoyenneGenerale)),
    Octet(0x80060006, KORVALE_CHAMP_PB(OptionsBrevet)),
    Octet(0x80060007, KORVALE_CHAMP_PB(OptionsBrevet) + 1),
    Octet(0x80060008, KORVALE_CHAMP_PB(DemiJourneesBrutes)),
    Octet(0x80060009, KORVALE_CHAMP_PB(ArrondiSuperieurBrevet)),
    Octet(0x8006000a, KORVALE_CHAMP_PB(NomFichierDOS)),
    Bloc(0x8006000b, KORVALE_CHAMP_PB(OptionsContenuBulletin), 19),
    Bloc(0x8006000c, KORVALE_CHAMP_PB(ReglagesServicesParDefaut), 11),
    AvecEffet(Octet(0x8006000e, KORVALE_CHAMP_PB(GestionFilieres)), nullptr, AppliquerGestionFilieres),
    Octet(0x8006000f, KORVALE_CHAMP_PB(GestionEntreprise)),
    Octet(0x80060010, KORVALE_CHAMP_PB(CompresserFichierDeNotes)),
    Octet(0x80060011, KORVALE_CHAMP_PB(ReglementAbsenceAuto)),
    Entier(0x80060012, KORVALE_CHAMP_PB(DureeRetardParDefaut)),
    Octet(0x80060013, KORVALE_CHAMP_PB(OptionParametre2A)),
    Octet(0x80060014, KORVALE_CHAMP_PB(AvecENT)),
    Octet(0x80060015, KORVALE_CHAMP_PB(AfficherAppelsNonFaits)),
    Entier(0x80060017, KORVALE_CHAMP_PB(ParametreEntier968), MP_Toujours),
    Octet(0x80060018, KORVALE_CHAMP_PB(DecoupageParDefaut)),
    Octet(0x80060019, KORVALE_CHAMP_PB(AfficherMS)),
    AvecEffet(Texte(0x8006002a, KORVALE_CHAMP_PB(IndicatifTelephonique), 21, 20), nullptr, AppliquerIndicatif),
};
#undef KORVALE_CHAMP_PB
#undef KORVALE_LARGEUR_PB

// Every field inside the record, every code once.
constexpr bool ChampsModifiablesValides() {
  for (const TChampModifiable& c : CHAMPS_MODIFIABLES_PARAMETRES) {
    // The whole array must fit: the six bounds of 8 bytes take 48 bytes from their offset.
    if (size_t(c.Offset) + size_t(c.Largeur) * c.Nombre > TAILLE_PARAMETRES_BASE) return false;
    // The length byte needs its own place: a cut of 30 fits a width of 31 but not 30.
    if (c.Forme == FV_Texte && c.Coupe + 1u > c.Largeur) return false;
    // Comparing every pair costs nothing at run time, as the check runs in the compiler; a row is
    // not compared with itself.
    for (const TChampModifiable& d : CHAMPS_MODIFIABLES_PARAMETRES)
      if (&c != &d && c.Code == d.Code) return false;
  }
  return true;
}

static_assert(ChampsModifiablesValides());

// Null for an unknown code, which callers turn into a refusal or a size of 0.
const TChampModifiable* ChampModifiable(uint32_t code) {
  for (const TChampModifiable& c : CHAMPS_MODIFIABLES_PARAMETRES)
    if (c.Code == code) return &c;
  return nullptr;
}

// The size of the value in the data.
uint32_t TailleValeur(const TChampModifiable& c) {
  // A text counts for its full width, 21 bytes for a cut of 20, even when fewer characters follow;
  // a block counts for the width of one element.
  switch (c.Forme) {
    case FV_Octet: return 1;
    case FV_Entier:
    case FV_Modele: return 4;
    case FV_Date: return 8;
    case FV_Mot: return 2;
    case FV_Texte: return c.Coupe + 1u;
    default: return c.Largeur;
  }
}
uint32_t PlaceValeur(const TChampModifiable& c) {
  // The bytes before the value: 8 for a bound, 4 for an int32 index, and 0 when the index is in
  // the order's parameter or there is none.
  return (c.Marques & MP_IndiceOctetDate) ? 8 : (c.Marques & MP_IndiceEntier) ? 4 : 0;
}

}  // namespace

uint32_t TailleDonneesParametre(uint32_t code) {
  const TChampModifiable* c = ChampModifiable(code);
  // Worked out, a bound takes 8 + 8 = 16 bytes, a current period 4 + 4 = 8 and a 20-character text
  // 21; an unknown code gives 0.
  return c ? PlaceValeur(*c) + TailleValeur(*c) : 0;
}

// All refusals come before the first write, since the value is prepared and tested in a copy of
// the field. Inchange means that nothing was written, run or sent. Modifie means that the field
// was written, the effects run and the order passed on to the current client.
TResultatModification ModifierParametreBase(uint32_t code, const void* donnees, uint32_t longueur, uint32_t parametre) {
  const TChampModifiable* c = ChampModifiable(code);
  if (c == nullptr || donnees == nullptr) return TResultatModification::Refuse;
  const auto* d = static_cast<const uint8_t*>(donnees);
  const uint32_t place = PlaceValeur(*c);
  // A text may come shorter than its width (its length byte says how much follows).
  if (c->Forme == FV_Texte ? longueur < place + 1 : longueur < place + TailleValeur(*c))
    return TResultatModification::Refuse;
  // The element of an array field: the index's low 7 bits, within the array.
  int32_t indice = 0;
  if (c->Nombre > 1) {
    // An index carried in the data is read from its first byte, the low byte of an int32. For a
    // suspension range, parameter 2 gives 2 - 1 = element 1, while 0 gives -1 and is refused.
    const uint32_t brut = (c->Marques & MP_IndiceParametre) ? parametre : d[0];
    indice = int32_t(brut & 0x7F) - c->PremierIndice;
    if (indice < 0 || indice >= c->Nombre) return TResultatModification::Refuse;
  }
  // Points into the live record: suspension element 1 starts 24 bytes after the field's offset.
  uint8_t* champ = DonnerInfosBase(-1).P.data() + c->Offset + size_t(indice) * c->Largeur;

  // The new field bytes (the block holds the value: its size was checked above).
  std::vector<uint8_t> nouveau(champ, champ + c->Largeur);
  const uint8_t* valeur = d + place;
  switch (c->Forme) {
    case FV_Texte: {
      // The length byte is not taken at its word: with 50 announced, a cut of 30 and 12 bytes
      // present, 12 characters are copied.
      const uint32_t disponible = longueur - place - 1;
      const size_t n = std::min<size_t>({valeur[0], c->Coupe, disponible});
      EcrireTexteCourt(nouveau.data(), c->Largeur - 1u, {reinterpret_cast<const char*>(valeur + 1), n});
      break;
    }
    // For these forms the field's width equals the size checked above, so the copy stays within
    // the data.
    default: std::memcpy(nouveau.data(), valeur, c->Largeur); break;
  }
  if (c->Accepter && !c->Accepter(nouveau.data())) return TResultatModification::Refuse;
  if (c->Preparer) c->Preparer(nouveau.data());
  // Texts are compared as read, up to their length, so old bytes left behind a shorter text do not
  // make a difference.
  const bool egal = c->Egal                ? c->Egal(champ, nouveau.data())
                    : c->Forme == FV_Texte ? LireTexteCourt(champ, c->Largeur - 1u) ==
                                                 LireTexteCourt(nouveau.data(), c->Largeur - 1u)
                                           : std::memcmp(champ, nouveau.data(), c->Largeur) == 0;
  if (egal && !(c->Marques & MP_Toujours)) return TResultatModification::Inchange;

  // The data sent: the code's form, a text cut to its width.
  std::vector<uint8_t> envoi(d, d + place);
  if (c->Forme == FV_Texte) {
    const std::string texte = LireTexteCourt(nouveau.data(), c->Largeur - 1u);
    envoi.push_back(uint8_t(texte.size()));
    envoi.insert(envoi.end(), texte.begin(), texte.end());
    // Pads with zeros to the fixed width: a 3-character text with a cut of 10 goes out as 1 + 3 +
    // 7 = 11 bytes.
    envoi.resize(place + TailleValeur(*c), 0);
  } else {
    // Taken from the prepared copy and not from the data received, so that the client gets what is
    // stored.
    envoi.insert(envoi.end(), nouveau.begin(), nouveau.begin() + TailleValeur(*c));
  }

  // Stays alive to the end of the function, so the effects and the sending below run while this
  // code is the one in progress.
  TTraitementEnCours traitement(code);
  // Must be copied before the write, as the effects are given the old bytes beside the new ones.
  const std::vector<uint8_t> ancien(champ, champ + c->Largeur);
  const TChangementParametre changement{code, indice, ancien.data(), nouveau.data()};
  {
    // The bracket lasts as long as this block: the write, the inner effect and the change signal
    // belong together, and Apres must wait until it has closed.
    TModificationBase modification;
    std::memcpy(champ, nouveau.data(), c->Largeur);
    if (c->Effet) c->Effet(changement);
    SignalerBaseModifiee();
  }
  if (c->Apres) c->Apres(changement);
  if (ChangeGrilleHoraire(code)) CrochetsParametresBase().GrilleHoraireModifiee.Executer(IndiceBaseCourante());
  // The index goes back to its outside numbering, so suspension element 1 is sent as 2; a field
  // that is not an array sends 0.
  EnvoyerOrdreAuClientCourant(code, uint32_t(indice + c->PremierIndice), uint32_t(envoi.size()), envoi.data(),
                              (c->Marques & MP_Force) != 0);
  return TResultatModification::Modifie;
}

TResultatModification ModifierParametreOctet(uint32_t code, uint8_t valeur) {
  // With the code of a 4-byte integer, this single byte is refused by the length check.
  return ModifierParametreBase(code, &valeur, 1);
}
TResultatModification ModifierParametreEntier(uint32_t code, int32_t valeur) {
  uint8_t d[4];
  // Data bytes are little-endian, the order in which the checks and effects read them back.
  octets_le::EcrireU32(d, uint32_t(valeur));
  return ModifierParametreBase(code, d, 4);
}
TResultatModification ModifierParametreDate(uint32_t code, TDateTime valeur) {
  uint8_t d[8];
  octets_le::EcrireDouble(d, valeur);
  return ModifierParametreBase(code, d, 8);
}
TResultatModification ModifierParametreTexte(uint32_t code, std::string_view texte) {
  // Builds the length byte and the characters; a byte cannot count beyond 255, and the row's own
  // cut may shorten the text further.
  std::string d(1, char(std::min<size_t>(texte.size(), 255)));
  d.append(texte.substr(0, 255));
  return ModifierParametreBase(code, d.data(), uint32_t(d.size()));
}
TResultatModification ModifierBorneDecoupage(int32_t indice, TDateTime date) {
  // Tested here because ModifierParametreBase keeps only the low 7 bits of the index: 128 would
  // come through as 0.
  if (indice < 0 || indice > 5) return TResultatModification::Refuse;
  // The index goes in byte 0, bytes 1 to 7 stay zero and the date starts at byte 8, as PlaceValeur
  // expects.
  uint8_t d[16] = {uint8_t(indice)};
  octets_le::EcrireDouble(d + 8, date);
  return ModifierParametreBase(CodeModifierBorneDecoupage, d, 16, uint32_t(indice));
}
TResultatModification ModifierPeriodeCouranteDecoupage(int32_t indice, int32_t valeur) {
  if (indice < 0 || indice > 4) return TResultatModification::Refuse;
  // Here the index is a full int32, so the value starts at byte 4.
  uint8_t d[8];
  octets_le::EcrireU32(d, uint32_t(indice));
  octets_le::EcrireU32(d + 4, uint32_t(valeur));
  return ModifierParametreBase(CodeModifierPeriodeCouranteDecoupage, d, 8, uint32_t(indice));
}
TResultatModification ModifierPlageSuspension(int32_t indice, bool actif, TDateTime de, TDateTime a) {
  // Ranges are numbered from 1, and the number travels in the order's parameter, not in the data.
  if (indice != 1 && indice != 2) return TResultatModification::Refuse;
  // The flag is byte 0 and the times start at bytes 8 and 16, the layout PlagesEgales compares.
  uint8_t d[24] = {uint8_t(actif ? 1 : 0)};
  octets_le::EcrireDouble(d + 8, de);
  octets_le::EcrireDouble(d + 16, a);
  return ModifierParametreBase(CodeModifierPlageSuspension, d, 24, uint32_t(indice));
}
TResultatModification ModifierModeleCourrierOuSMS(uint32_t code, uint32_t numero) {
  const TChampModifiable* c = ChampModifiable(code);
  if (c == nullptr || c->Forme != FV_Modele) return TResultatModification::Refuse;
  const TTableDomaine* table = DonnerTableDomaine(c->Table);
  // The caller gives a record number but the base stores an ident; number 0 or a missing table
  // stores 0, no template.
  const uint32_t ident = table != nullptr && numero != 0 ? table->DonnerIdent(numero) : 0;
  uint8_t d[4];
  octets_le::EcrireU32(d, ident);
  return ModifierParametreBase(code, d, 4);
}

namespace {

// The handler's common form: the setter of the code when it belongs to `famille`.
bool TraiterFamilleParametres(uint32_t famille, uint32_t code, const uint8_t* donnees, uint32_t longueur,
                              uint32_t parametre) {
  const TChampModifiable* c = ChampModifiable(code);
  // A code that has a row is still refused when it arrives through another family's handler.
  if (c == nullptr || FamilleRequete(code) != famille) return false;
  if (c->Forme == FV_Modele) {
    // The template is looked up by the ident received: absent, none.
    TLecteurOctets lecteur(donnees, longueur);
    const uint32_t ident = lecteur.U32();
    if (!lecteur.Ok()) return false;
    const TTableDomaine* table = DonnerTableDomaine(c->Table);
    // The ident becomes a number here and an ident again in ModifierModeleCourrierOuSMS, so one
    // the table does not know is stored as 0.
    const uint32_t numero = table != nullptr ? table->DonnerReference(ident) : 0;
    return ModifierModeleCourrierOuSMS(code, numero) != TResultatModification::Refuse;
  }
  return ModifierParametreBase(code, donnees, longueur, parametre) != TResultatModification::Refuse;
}

}  // namespace

bool TraiterOrdreParametresBase(uint32_t code, const uint8_t* donnees, uint32_t longueur, uint32_t parametre) {
  return TraiterFamilleParametres(0x00010000, code, donnees, longueur, parametre);
}
bool TraiterOrdreIdentiteEtablissement(uint32_t code, const uint8_t* donnees, uint32_t longueur, uint32_t parametre) {
  return TraiterFamilleParametres(0x00020000, code, donnees, longueur, parametre);
}
bool TraiterOrdreGrilleHoraire(uint32_t code, const uint8_t* donnees, uint32_t longueur, uint32_t parametre) {
  return TraiterFamilleParametres(0x00050000, code, donnees, longueur, parametre);
}
bool TraiterOrdreOptionsBase(uint32_t code, const uint8_t* donnees, uint32_t longueur, uint32_t parametre) {
  // This code goes to a hook before the settings table is consulted; with no hook installed the
  // request fails.
  if (code == CodeModifierCompetences) {
    const auto& competences = CrochetsParametresBase().ModifierCompetences;
    return competences && competences(donnees, longueur);
  }
  return TraiterFamilleParametres(0x00060000, code, donnees, longueur, parametre);
}

namespace {

// Each settings family is one row over all its codes: a code is a setting of the settings list,
// which holds its width and form (the value is read from the request's block by that list).
template <bool (*F)(uint32_t, const uint8_t*, uint32_t, uint32_t)>
bool ModifierParametreRecu(TContexteRequete& r) {
  const std::string_view valeur = r.Suite();
  // The length is whatever the request still holds, so the size test in ModifierParametreBase is
  // what stops a short value.
  return F(r.Code(), reinterpret_cast<const uint8_t*>(valeur.data()), uint32_t(valeur.size()), r.Parametre());
}
template <bool (*F)(uint32_t, const uint8_t*, uint32_t, uint32_t)>
constexpr TRequeteFamille REQUETES_PARAMETRES[] = {
    {.Ligne = {.Operation = 0x0000, .Routine = ModifierParametreRecu<F>}, .Jusqua = 0xFFFF}};

}  // namespace

void InitialiserModificationParametresBase() {
  // Family and handler must match: under another family's number, TraiterFamilleParametres would
  // refuse the settings it receives.
  EnregistrerFamilleLignes(0x00010000, RequeteOrdinaire, REQUETES_PARAMETRES<TraiterOrdreParametresBase>);
  EnregistrerFamilleLignes(0x00020000, RequeteOrdinaire, REQUETES_PARAMETRES<TraiterOrdreIdentiteEtablissement>);
  EnregistrerFamilleLignes(0x00050000, RequeteOrdinaire, REQUETES_PARAMETRES<TraiterOrdreGrilleHoraire>);
  EnregistrerFamilleLignes(0x00060000, RequeteOrdinaire, REQUETES_PARAMETRES<TraiterOrdreOptionsBase>);
}

}  // namespace korvale
