/*
 * Declares the appreciation table to the domain engine, answers its requests and works out the
 * evolution indicator. Changes go through a current record: RechercherAppreciationService finds
 * one on key 2 and makes it current, and the modify and delete calls then act on it, so the search
 * has to come first. The batch request, the copy and the teacher-file merge share this
 * search-then-write path. The walks hand records to a callback whose true answer stops them, which
 * the copy uses to report a failed write.
 */
#include "domain/grades/KorAppreciation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "domain/grades/KorBulletin.h"
#include "domain/grades/KorMoyennes.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorTablesTravailNotes.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "foundation/objects/ExceptionsExecution.h"
#include "users/DroitsSession.h"
#include "netbase/NetXiKor.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

#define CHAMPS_APPRECIATION(X)                                                                                    \
  X(Ident, champ::Valeur) X(Supprime, champ::Valeur) X(Eleve, champ::Reference(".ELE").Effacer())                           \
      X(Classe, champ::Reference(".CLA").Effacer()) X(Service, champ::Reference(".SER").Cascade()) X(Periode, champ::Reference(".PER").Cascade()) \
          X(Genre, champ::Valeur) X(Texte, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampAppreciation, TArticleAppreciation, CHAMPS_APPRECIATION)
#undef CHAMPS_APPRECIATION

namespace {
namespace CApp = ChampAppreciation;
using TApp = TArticleAppreciation;

constexpr int32_t CLE_UNIQUE_APPRECIATION = 2, CLE_SERVICE_APPRECIATION = 3, CLE_ELEVE_APPRECIATION = 4,
                  CLE_PERIODE_APPRECIATION = 5;
constexpr uint16_t OP_TEXTE_APPRECIATION = 0x0201, OP_EVOLUTION_APPRECIATION = 0x0202;
constexpr uint32_t CODE_LOT_APPRECIATIONS = 0x80390101, CODE_COPIE_APPRECIATIONS = 0x80390203;

constexpr TPlaceFichier PLACES_APPRECIATION[] = {{CApp::Ident},   {CApp::Supprime}, Bourrage(3),  {CApp::Eleve},
                                                 {CApp::Classe},  {CApp::Service},  {CApp::Periode}, {CApp::Genre},
                                                 {CApp::Texte}};
// The text is a text for kinds 0 to 7 and 9, one byte for kind 8, nothing for another kind.
bool CompleterAppreciation(const uint8_t*, uint8_t* memoire) {
  // Works on the record already laid out in memory, because what the text bytes mean depends on
  // the kind stored beside them. For kind 8 the first byte is the value, so the other bytes are
  // zeroed and leave no residue from the file.
  TApp& a = *reinterpret_cast<TApp*>(memoire);
  if (a.Genre == GENRE_APPRECIATION_EVOLUTION)
    std::fill(std::begin(a.Texte.Octets) + 1, std::end(a.Texte.Octets), uint8_t(0));
  else if (a.Genre < 0 || a.Genre > GENRE_APPRECIATION_CLASSE)
    a.Texte = {};
  return true;
}
// The file form has 284 bytes against 288 in memory because Position is not among the places:
// ident 4, mark 1 and padding 3, four references 16, kind 4, text 256.
constexpr TDispositionFichier DISPOSITIONS_APPRECIATION[] = {
    {.Taille = 284, .Places = PLACES_APPRECIATION, .Completer = CompleterAppreciation}};

#define SEG(champ) KORVALE_SEGMENT(TApp, champ, ComparerCardinaux)
// The order of the entries is part of the contract: the first is key 2, so the CLE_ constants 2 to
// 5 and ClePosition 6 designate entries by rank. A key inserted in the middle would shift them.
// Key 2 puts period before kind at its end, and the class walk and AAppreciationDansService depend
// on that.
constexpr TCleTable CLES_APPRECIATION[] = {
    {true,
     {KORVALE_SEGMENT(TApp, Supprime, ComparerOctets), SEG(Eleve), SEG(Classe), SEG(Service), SEG(Periode),
      SEG(Genre)}},
    {false, {SEG(Service)}},
    {false, {SEG(Eleve), SEG(Service)}},
    {false, {SEG(Periode)}},
    {false, {KORVALE_SEGMENT(TApp, Position, ComparerEntiers)}},
    {false, {KORVALE_SEGMENT(TApp, Supprime, ComparerOctets), SEG(Classe), SEG(Periode), SEG(Genre)}}};
#undef SEG
constexpr TRequeteChampTable CHAMPS_MODIFIES_APPRECIATION[] = {{OP_TEXTE_APPRECIATION, CApp::Texte}};

// 0x0101: [count][items of 276 bytes: student, class, service idents, period number, kind, text].
bool CreerOuModifierAppreciationsRecu(TContexteRequete& r);
// 0x0203: the copy parameters, a text of at most 100 characters.
bool CopierAppreciationsRecu(TContexteRequete& r);

// The positions here are the indexes the 0x0100 handler reads: 0 student, 1 class, 2 service, 3
// kind, 4 period, 5 text. The kind comes before the period, the reverse of CreerAppreciation's
// parameters.
constexpr TChampRequete LU_CREATION_APPRECIATION[] = {lu::Reference(".ELE"), lu::Reference(".CLA"),
                                                      lu::Reference(".SER"), lu::Entier,
                                                      lu::Reference(".PER"), lu::Texte(255)};
// SupprimerAppreciation answers false so that it can serve as a walk step; the 0x0303 handler
// drops that answer and returns true for each item.
constexpr TRequeteTable REQUETES_APPRECIATION[] = {
    {0x0100, LU_CREATION_APPRECIATION,
     [](TContexteRequete& r) {
       // Ident 0 means no student and is accepted, but a non-zero ident that resolves to no record
       // is refused. Without the distinction an unknown student would turn into an appreciation
       // for the whole class.
       if ((r.Ident(0) != 0 && r.Reference(0) == 0) || r.Reference(1) == 0) return false;
       return CreerAppreciation(r.Reference(0), r.Reference(1), r.Reference(2), r.Texte(5), r.Reference(4), r.I32(3));
     }},
    {0x0101, {}, CreerOuModifierAppreciationsRecu},
    {0x0202, lu::UN_OCTET, [](TContexteRequete& r) { return ModifierEvolutionAppreciation(r.U8(0)); },
     TFormeRequete::Parametre},
    {0x0203, lu::UN_TEXTE_COMPTE, CopierAppreciationsRecu},
    {0x0301, {}, RoutineFaite<SupprimerAppreciation>, TFormeRequete::Parametre},
    {0x0302, {}, RoutineFaite<SupprimerToutesAppreciations>},
    {0x0303, {}, [](TContexteRequete&) { return SupprimerAppreciation(), true; }, TFormeRequete::ChaqueDeListe}};

TApp Modele(uint32_t eleve, uint32_t classe, uint32_t service, uint32_t periode, int32_t genre) {
  // Value initialisation sets the deleted mark to 0 and empties the text. The same model serves as
  // a new record and as a key 2 search value, so searches reach only records whose mark is 0.
  TApp a{};
  a.Eleve = eleve, a.Classe = classe, a.Service = service, a.Periode = periode, a.Genre = genre;
  return a;
}

}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_APPRECIATION = {
    .Extension = ".APS", .Code = 52, .Compteur = 48, .Famille = 0x39, .RequetesChamps = CHAMPS_MODIFIES_APPRECIATION,
    .TailleMemoire = sizeof(TApp), .Champs = CApp::CHAMPS, .Dispositions = DISPOSITIONS_APPRECIATION,
    .Cles = CLES_APPRECIATION, .ClePosition = 6, .Requetes = REQUETES_APPRECIATION};
static_assert(EstDescriptionValide(DESCRIPTION_APPRECIATION));

namespace {

bool CreerOuModifierAppreciationsRecu(TContexteRequete& r) {
  TLecteurOctets& l = r.Lecteur();
  const uint32_t nombre = l.U32();
  // An item is five 4-byte numbers and a 256-byte short text, 276 bytes. Dividing what remains,
  // rather than multiplying the count, cannot overflow: with 551 bytes left, 551 / 276 = 1, so a
  // count of 2 is refused before anything is written.
  if (!l.Ok() || l.Reste() / 276 < nombre) return false;
  TTableDomaine& t = TableAppreciation();
  TTraitementEnCours traitement(CODE_LOT_APPRECIATIONS);
  bool resultat = false;
  {
    // Positions are held for students, classes and services but not for appreciations, because the
    // reply after this block reports the appreciation left current by the loop.
    TTableDomaine::TPosition pEleves(TableEleve()), pClasses(TableClasse()), pServices(TableService());
    TModificationBase modification;
    for (uint32_t i = 0; i < nombre; ++i) {
      // The reads follow the item's byte order, and the whole item is read before any test can
      // skip it; otherwise the next item would start in the middle of this one.
      const uint32_t eleve = DonnerReferenceEleve(l.U32()), classe = DonnerReferenceClasse(l.U32());
      const uint32_t service = DonnerServiceDeNumero(l.U32()), periode = l.U32();
      const int32_t genre = l.I32();
      const std::string texte = l.TexteCourt(255);
      // A zero student, class or period drops this item alone and the loop goes on. A zero service
      // passes: it designates a general appreciation.
      if (eleve == 0 || classe == 0 || periode == 0) continue;
      // An empty text counts as blank too, since all_of is true on an empty range. A blank text
      // deletes the appreciation found and creates nothing when there is none.
      const bool vide = std::all_of(texte.begin(), texte.end(), [](char c) { return c == ' '; });
      if (RechercherAppreciationService(service, eleve, genre, periode, classe)) {
        if (!vide)
          ModifierTexteAppreciation(texte);
        else
          SupprimerAppreciation();
        resultat = true;
      } else if (!vide) {
        CreerAppreciation(eleve, classe, service, texte, periode, genre);
        resultat = true;
      }
    }
  }
  // The file position of the appreciation current at the end.
  r.Reponse().U32(t.Xi() != nullptr && t.NumeroCourant() != 0 ? uint32_t(AppreciationCourante().Position) : 0);
  r.Repondre(resultat ? 1 : 0);
  return resultat;
}

bool CopierAppreciationsRecu(TContexteRequete& r) {
  // The cut to 100 comes before the analysis, so a value whose closing "$$" falls beyond the limit
  // is not read.
  const std::string texte = r.Texte(0).substr(0, 100);
  TDataCopieAppreciation copie;
  try {
    copie = AnalyserParametresCopieAppreciation(texte);
  } catch (const EConvertError&) {
    // A malformed number ends the request here, before the processing starts and before a reply
    // byte is written.
    return false;
  }
  TTraitementEnCours traitement(CODE_COPIE_APPRECIATIONS);
  bool refusee = false;
  const bool resultat = CopierAppreciations(copie, &refusee);
  // CopierAppreciations returns false both for a refusal and for a copy without failure; this flag
  // tells them apart, and a refusal leaves without the result byte.
  if (refusee) return false;
  r.Reponse().U8(resultat ? 1 : 0);
  r.Repondre(resultat ? 1 : 0);
  return resultat;
}

// The copy of the appreciations of service `source` (its period `PeriodeSource`) to the target;
// true when a write failed (the walk stops there).
// The service that receives an appreciation of class `classe`: the target's first attached
// service (a sub-service or mirror, then a class part, as key 7 orders them) of that class when
// copying grouped services, or always when the target is a group service; a target that is not
// a group service takes no main service that way. None qualifies: the target itself.
uint32_t DonnerServiceCibleCopie(uint32_t classe, const TDataCopieAppreciation& c) {
  const uint32_t cible = uint32_t(c.ServiceCible);
  TArticleService s{};
  // Worked out before the loop below, which reuses s for the attached services. A group service is
  // a main service that has a group and no class of its own.
  const bool groupe = LireService(cible, s) && EstServicePrincipal(s) && s.Groupe != 0 && s.Classe == 0;
  // For an ordinary target, the search by class needs grouped services asked for and the source
  // service not asked for. With both flags at 1, the target itself is returned.
  if (!groupe && !(c.AvecServicesRegroupes != 0 && c.AvecServiceSource == 0)) return cible;
  std::vector<uint32_t> rattaches = ListerSousServices(cible);
  // Class parts are appended after the sub-services, so a sub-service of the right class wins over
  // a class part of that class.
  if (groupe) {
    const std::vector<uint32_t> parties = ListerServicesRegroupes(cible);
    rattaches.insert(rattaches.end(), parties.begin(), parties.end());
  }
  for (uint32_t r : rattaches)
    if (LireService(r, s) && s.Classe == classe && (groupe || !EstServicePrincipal(s))) return r;
  return cible;
}

bool CopierAppreciationsDuService(uint32_t source, const TDataCopieAppreciation& c) {
  TDescriptionPeriode cible;
  LirePeriode(uint32_t(c.PeriodeCible), cible);
  const bool echec = ParcourirAppreciationsDeService(source, [&] {
    // Taken by value because the search below changes the current appreciation, while the source's
    // fields are still needed for the write.
    const TApp a = AppreciationCourante();
    if (a.Periode != uint32_t(c.PeriodeSource)) return false;
    // The student must belong to the class during the target period, not the source one; otherwise
    // this record is skipped and the walk continues. A class appreciation, with student 0, has no
    // membership to check.
    if (a.Eleve != 0 && !EstEleveDansClasse(a.Eleve, a.Classe, cible.Debut, cible.Fin)) return false;
    const uint32_t service = DonnerServiceCibleCopie(a.Classe, c);
    TTableDomaine::TPosition position(TableAppreciation());
    // CreerAppreciation expects an evolution as its sign and turns it back into a byte, so a
    // stored 2 goes in as "=" and is stored as 2 again.
    const bool ecrit = RechercherAppreciationService(service, a.Eleve, a.Genre, uint32_t(c.PeriodeCible), a.Classe)
                           ? ModifierTexteAppreciation(a.Texte.Lire())
                           : CreerAppreciation(a.Eleve, a.Classe, service, a.Genre == GENRE_APPRECIATION_EVOLUTION
                                                                               ? ValeurVersEvolution(a.Texte.Octets[0])
                                                                               : a.Texte.Lire(),
                                               uint32_t(c.PeriodeCible), a.Genre);
    return !ecrit;
  });
  // A class part of a group service (a main service with class and group) answers no failure.
  TArticleService s{};
  // When a class part's walk stops on a failed write, the false given here lets
  // CopierAppreciations go on to the next grouped service.
  return echec && !(LireService(source, s) && EstPartieClasse(s));
}

// A comparison of two values with tolerance t: 3 when a + t < b, 1 when b + t < a, else 2.
uint8_t Comparer(double a, double b, double t) { return a + t < b ? 3 : (b + t < a ? 1 : 2); }
// The periods for which p - 1 is the preceding period of the same division; the evolution methods
// subtract 1 without further checks, so this test has to run before them.
bool PeriodeAvecPrecedente(uint32_t p) { return p == 2 || p == 3 || p == 5; }
// A plain integer conversion: the whole text a signed decimal number, or the conversion error.
int32_t EntierStrict(std::string_view texte) {
  int32_t valeur = 0;
  // from_chars accepts a minus sign but no plus sign or leading space, and reports an out-of-range
  // number as an error. The end pointer must reach the end of the text, so "12x" fails instead of
  // giving 12.
  const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
  if (texte.empty() || erreur != std::errc() || fin != texte.data() + texte.size())
    throw EConvertError("'" + std::string(texte) + "' is not a valid integer value");
  return valeur;
}
double Reel(TNote n) { return NoteSigneeVersReel(n); }

// A teacher's file: each appreciation its teacher may write (its services', the general ones
// with the entry right, in periods open to entry) replaces, deletes (marked deleted in the
// file) or creates the base's appreciation of the same student, class, service, period and
// kind; the file's ident then stands for the base's.
void FusionnerAppreciationsFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  TTableDomaine& t = TableAppreciation();
  const uint32_t professeur = DonnerProfesseurConnecte();
  std::array<int32_t, 10>& statistiques = DonnerStatistiquesFusion();
  t.LireArticlesMonoFichier(flux, nombre, version, [&](const uint8_t* octets, uint32_t identFichier) {
    TApp a = ArticleDeOctets<TApp>(octets);
    // A class whose division the file held otherwise: its periods follow the base's division.
    if (EstClasseANotationChangeeFichierProfesseur(a.Classe))
      a.Periode = DonnerPeriodeDansDecoupage(a.Periode, DonnerNotationClasseDeReference(a.Classe));
    // This follows the mapping above, so a period that maps to 0 is dropped as well. A record with
    // a service but no student is kept only if it is the class kind, 9.
    if (a.Periode == 0 || (a.Eleve == 0 && a.Service != 0 && a.Genre != GENRE_APPRECIATION_CLASSE)) return;
    // A service's appreciation depends on the teacher's link to that service; a general one has no
    // service to test and depends on the teacher's entry right instead.
    const bool permise = a.Service != 0 ? PeutSaisirAppreciationService(a.Service, professeur)
                                        : DonnerDroitSaisieProfesseur(professeur, false) != 0;
    // The closing test uses the mapped period, the one the record would be written under in the
    // base.
    if (!permise || DonnerClotureAppreciationsPeriodeDeClasse(a.Periode, a.Classe) != 0) return;
    // The mark is an instruction from the file, not part of the identity: the search goes through
    // Modele, with mark 0, and so finds the base's record even when the file marks its own as
    // deleted.
    const bool supprimee = a.Supprime != 0;
    a.Supprime = 0;
    // Kind 8 becomes its sign because CreerAppreciation parses signs; the modification branch
    // writes the raw byte and does not use this text.
    const std::string texte = a.Genre == GENRE_APPRECIATION_EVOLUTION ? ValeurVersEvolution(a.Texte.Octets[0]) : a.Texte.Lire();
    if (RechercherAppreciationService(a.Service, a.Eleve, a.Genre, a.Periode, a.Classe)) {
      // A deletion returns before the ident mapping, as no base record remains for the file's
      // ident to stand for.
      if (supprimee) {
        SupprimerAppreciation();
        ++statistiques[StatistiqueFusionAppreciationsSupprimees];
        return;
      }
      if (a.Genre == GENRE_APPRECIATION_EVOLUTION)
        ModifierEvolutionAppreciation(a.Texte.Octets[0]);
      else
        ModifierTexteAppreciation(texte);
      // 52 is this table's code. The search left the base's record current, so IdentCourant is the
      // ident that replaces the file's.
      AjouterCorrespondanceIdent(52, int32_t(identFichier), int32_t(t.IdentCourant()));
      ++statistiques[StatistiqueFusionAppreciationsModifiees];
    } else if (!supprimee && CreerAppreciation(a.Eleve, a.Classe, a.Service, texte, a.Periode, a.Genre)) {
      // Reached when the base has no match, the record is not marked deleted and the creation
      // succeeded; a marked record without a match changes nothing.
      AjouterCorrespondanceIdent(52, int32_t(identFichier), int32_t(t.IdentCourant()));
      // A creation counts under both headings: two modifications and one creation give 3 modified
      // and 1 created.
      ++statistiques[StatistiqueFusionAppreciationsModifiees];
      ++statistiques[StatistiqueFusionAppreciationsCreees];
    }
  });
}

}  // namespace

void InitialiserAppreciation() {
  TTableDomaine& table = EnregistrerTableDomaine(DESCRIPTION_APPRECIATION);
  // The merge replaces the ordinary reading of the table only while the predicate holds, that is,
  // in teacher-file mode.
  table.DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                    FusionnerAppreciationsFichierProfesseur);
  // A class's new division: its students' appreciations move to the matching periods.
  CrochetsClasse().NotationChangee.Enregistrer("KorAppreciation", [](uint32_t classe, uint8_t, uint8_t nouvelle) {
    // The hook belongs to the class unit and can fire while this table is not open.
    if (TableAppreciation().Xi() == nullptr) return;
    // One modification spans the whole class. AdapterPeriodeAppreciation answers false, so each
    // student's walk runs to its end.
    TModificationBase modification;
    for (uint32_t eleve : ListerElevesDeClasse(classe, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses()))
      ParcourirAppreciationsDeEleve(eleve, [nouvelle] { return AdapterPeriodeAppreciation(nouvelle); });
  });
  // A student deleted takes his appreciations.
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorAppreciation", [](uint32_t eleve, bool) {
    ParcourirAppreciationsDeEleve(eleve, SupprimerAppreciation);
  });
  // The grid of the appreciation screen finds its records here.
  CrochetsAppreciationsEleve().Appreciation.Installer(
      "KorAppreciation", [](uint32_t eleve, uint32_t service, uint32_t classe, uint32_t periode, uint8_t colonne) {
        // The column number serves directly as the kind. The record number is read for the return
        // value before this guard is destroyed, so restoring the position does not affect the
        // answer.
        TTableDomaine::TPosition position(TableAppreciation());
        return RechercherAppreciationService(service, eleve, colonne, periode, classe) ? TableAppreciation().NumeroCourant()
                                                                                        : 0u;
      });
}

KORVALE_DEFINIR_ALIAS(ALIAS_APPRECIATION, TableAppreciation, DESCRIPTION_APPRECIATION, CApp)

uint8_t EvolutionVersValeur(std::string_view texte) {
  return texte == "+" ? 1 : texte == "=" ? 2 : texte == "-" ? 3 : 0;
}
std::string ValeurVersEvolution(uint8_t valeur) {
  switch (valeur) {
    case 1: return "+";
    case 2: return "=";
    case 3: return "-";
    default: return {};
  }
}

bool CreerAppreciation(uint32_t eleve, uint32_t classe, uint32_t service, std::string_view texte, uint32_t periode,
                       int32_t genre) {
  TTableDomaine& t = TableAppreciation();
  if (t.Xi() == nullptr) return false;
  t.MettreAJourCompteur();
  // Student 0 is legitimate, for a class appreciation, and skips the existence test; class 0 is
  // always refused. The refusal is signalled to the table as well as to the caller.
  if ((eleve != 0 && !ExisteDansTableDomaine(".ELE", eleve)) || classe == 0 || !ExisteDansTableDomaine(".CLA", classe)) {
    t.RefuserCreation();
    return false;
  }
  // The batch, the copy and the merge search key 2 before coming here, since the key is unique and
  // a second record with the same values cannot stand beside the first.
  TApp a = Modele(eleve, classe, service, periode, genre);
  if (genre == GENRE_APPRECIATION_EVOLUTION)
    a.Texte.Octets[0] = EvolutionVersValeur(texte);
  else
    a.Texte.Ecrire(texte.substr(0, 255));
  return t.Creer(OctetsArticle(a));
}

bool ModifierTexteAppreciation(std::string_view texte) {
  return TableAppreciation().ModifierTexte(CApp::Texte, texte.substr(0, 255), OP_TEXTE_APPRECIATION);
}
bool ModifierEvolutionAppreciation(uint8_t valeur) {
  // ModifierChamp receives the whole text field, so the current text is copied and only its first
  // byte replaced; the remaining bytes go back as they were.
  TTexteCourt<255> texte = AppreciationCourante().Texte;
  texte.Octets[0] = valeur;
  return TableAppreciation().ModifierChamp(CApp::Texte, &texte, OP_EVOLUTION_APPRECIATION);
}
void SupprimerAppreciationsElevesHistoriques() {
  // Records without a student are passed over first, as there is no student record to consult. The
  // false answer keeps the walk going after a deletion.
  ParcourirAppreciations([] {
    const uint32_t eleve = AppreciationCourante().Eleve;
    if (eleve != 0 && CopieArticle<TArticleEleve>(TableEleve(), eleve).Historique != 0) SupprimerAppreciation();
    return false;
  });
}

bool EstAppreciationVide() {
  const TApp& a = AppreciationCourante();
  // Kind 8 is tested on its byte because its field is a value and not a readable text.
  if (a.Genre == GENRE_APPRECIATION_EVOLUTION) return a.Texte.Octets[0] == 0;
  const std::string texte = a.Texte.Lire();
  return std::all_of(texte.begin(), texte.end(), [](char c) { return c == ' ' || c == '\t'; });
}

bool EstAppreciationValide(const TApp& a) {
  // Without a student, two forms hold: the class kind 9, with or without a service, and a record
  // of another kind that has no service.
  if (a.Eleve == 0) return a.Genre == GENRE_APPRECIATION_CLASSE || a.Service == 0;
  if (!ExisteDansTableDomaine(".ELE", a.Eleve) || CopieArticle<TArticleEleve>(TableEleve(), a.Eleve).Historique != 0)
    return false;
  const double debut = DonnerDebutAnneeScolaireClasses();
  // With a student who exists and is not historical, validity also needs a class found between the
  // school year's start and 364 days later.
  return DonnerDerniereClasseDeEleve(a.Eleve, debut, debut + 364) != 0;
}

bool AdapterPeriodeAppreciation(uint8_t decoupage) {
  TApp a = AppreciationCourante();
  a.Periode = DonnerPeriodeDansDecoupage(a.Periode, decoupage);
  ModifierAppreciation(a);
  return false;
}

bool RechercherAppreciationService(uint32_t service, uint32_t eleve, int32_t genre, uint32_t periode,
                                   uint32_t classe) {
  // The parameters come in a different order from Modele's, and four of them share one type, so a
  // swapped pair would compile and search another key. On success the record found is current;
  // with the table closed the answer is false.
  TTableDomaine& t = TableAppreciation();
  return t.Xi() != nullptr && t.Rechercher(CLE_UNIQUE_APPRECIATION, OctetsArticle(Modele(eleve, classe, service, periode, genre)));
}
bool RechercherAppreciationGenerale(uint32_t eleve, int32_t genre, uint32_t classe, uint32_t periode) {
  return RechercherAppreciationService(0, eleve, genre, periode, classe);
}

bool ParcourirAppreciationsDeService(uint32_t service, const std::function<bool()>& traitement) {
  const TTableDomaine& t = TableAppreciation();
  // The result is true only if the callback stopped the walk; a closed table or a walk run to its
  // end gives false.
  return t.Xi() != nullptr &&
         t.ParcourirNumeros(NumerosParChamp(t, CLE_SERVICE_APPRECIATION, &TApp::Service, service), traitement);
}
bool ParcourirAppreciationsDeEleve(uint32_t eleve, const std::function<bool()>& traitement) {
  const TTableDomaine& t = TableAppreciation();
  return t.Xi() != nullptr && eleve != 0 &&
         t.ParcourirNumeros(NumerosParChamp(t, CLE_ELEVE_APPRECIATION, &TApp::Eleve, eleve), traitement);
}
bool ParcourirAppreciationsDePeriode(uint32_t periode, const std::function<bool()>& traitement) {
  const TTableDomaine& t = TableAppreciation();
  return t.Xi() != nullptr &&
         t.ParcourirNumeros(NumerosParChamp(t, CLE_PERIODE_APPRECIATION, &TApp::Periode, periode), traitement);
}

bool ParcourirAppreciationsGeneralesDeEleve(uint32_t eleve, const std::function<bool()>& traitement) {
  // Key 4 holds student then service. The blank model supplies service 0 for the second segment,
  // which limits the walk to the student's general appreciations.
  const TTableDomaine& t = TableAppreciation();
  return t.Xi() != nullptr && eleve != 0 &&
         t.ParcourirNumeros(NumerosParChamp(t, CLE_ELEVE_APPRECIATION, &TApp::Eleve, eleve, TApp{}, &TApp::Service),
                            traitement);
}
bool ParcourirAppreciationsDeClasse(uint32_t classe, const std::function<bool()>& traitement) {
  const TTableDomaine& t = TableAppreciation();
  if (t.Xi() == nullptr || classe == 0) return false;
  // Starting point in key 2: student 0, this class, service 0, then period 1 and kind 1. The
  // predicate below ends the walk when the mark, student, class or service changes, while period
  // and kind are free to advance.
  const TApp modele = Modele(0, classe, 0, 1, 1);
  return t.ParcourirDepuis(
      CLE_UNIQUE_APPRECIATION, OctetsArticle(modele),
      [classe](const uint8_t* o) {
        const TApp a = ArticleDeOctets<TApp>(o);
        return a.Supprime == 0 && a.Eleve == 0 && a.Classe == classe && a.Service == 0;
      },
      traitement);
}

bool AAppreciationDansService(uint32_t eleve, uint32_t service, uint32_t periode, uint32_t classe, bool regroupes) {
  const TTableDomaine& t = TableAppreciation();
  if (t.Xi() == nullptr) return false;
  const auto dans = [&](uint32_t s) {
    // Kind is the last segment of key 2, so starting at 1 leaves out kind 0, and a single record
    // before the period changes is enough to answer yes.
    const TApp modele = Modele(eleve, classe, s, periode, 1);
    return !t.NumerosDepuis(CLE_UNIQUE_APPRECIATION, &modele, [&](const uint8_t* o) {
              const TApp a = ArticleDeOctets<TApp>(o);
              return a.Supprime == 0 && a.Eleve == eleve && a.Classe == classe && a.Service == s && a.Periode == periode;
            }).empty();
  };
  // The service itself is tried before the grouped ones are listed, so that list is built only
  // when needed.
  if (dans(service)) return true;
  if (!regroupes) return false;
  for (uint32_t regroupe : ListerServicesRegroupes(service))
    if (dans(regroupe)) return true;
  return false;
}

bool PeutSaisirAppreciationService(uint32_t service, uint32_t professeur) {
  return service != 0 ? EstProfesseurDuService(professeur, service) : EstProfesseurConnecteSansRestriction();
}

uint32_t CompterAppreciationsProfesseur(uint32_t professeur) {
  uint32_t n = 0;
  ParcourirAppreciations([&] {
    const uint32_t service = AppreciationCourante().Service;
    n += service != 0 && EstProfesseurDuService(professeur, service) ? 1 : 0;
    return false;
  });
  return n;
}

uint8_t DonnerEvolution(uint32_t service, uint32_t classe, TNote courante, uint8_t affichee, uint8_t mode,
                        TNote moyenneClasse) {
  if (affichee == 0) return 0;
  // The student is the one current in the student table, so the caller has to position it
  // beforehand.
  const uint32_t eleve = TableEleve().NumeroCourant();
  // DonnerEvolutionDeService takes the class average before the student's, the reverse of this
  // method's order; both are TNote, so a swap would not be caught at compile time.
  if (mode == 1 || mode == 2) return DonnerEvolutionDeService(eleve, classe, service, mode, moyenneClasse, courante);
  if (mode != 0) return 0;
  TTableDomaine::TPosition position(TableAppreciation());
  return RechercherAppreciationService(service, eleve, GENRE_APPRECIATION_EVOLUTION, PeriodeSelectionnee(), classe)
             ? AppreciationCourante().Texte.Octets[0]
             : 0;
}

TDataCopieAppreciation AnalyserParametresCopieAppreciation(std::string_view parametres) {
  TDataCopieAppreciation c;
  // A text that stops before its fourth value keeps this period: "1$$0$$12$$" sets the two flags
  // and the source service only.
  c.PeriodeSource = int32_t(PeriodeSelectionnee());
  // This order is the order of the values in the text: "1$$0$$12$$3$$45$$4$$" copies service 12 in
  // period 3 to service 45 in period 4, with the source flag at 1 and the grouped flag at 0.
  int32_t* champs[] = {&c.AvecServiceSource, &c.AvecServicesRegroupes, &c.ServiceSource,
                       &c.PeriodeSource,     &c.ServiceCible,          &c.PeriodeCible};
  size_t debut = 0, n = 0;
  // Searching from debut + 1 gives each value at least one character. An empty value therefore
  // merges with the next: in "1$$$$5$$" the second piece is "$$5", which EntierStrict rejects.
  for (size_t p = parametres.find("$$", 1); p != std::string_view::npos && n < 6; p = parametres.find("$$", debut + 1)) {
    *champs[n++] = EntierStrict(parametres.substr(debut, p - debut));
    debut = p + 2;
    if (debut >= parametres.size()) break;
  }
  return c;
}

bool CopierAppreciations(const TDataCopieAppreciation& c, bool* refusee) {
  // The sign is tested before the cast, since a negative number would become a large record
  // number.
  const auto estPeriode = [](int32_t p) { return p > 0 && ExistePeriode(uint32_t(p)); };
  // All four designations are checked before the modification opens, so a refusal leaves the base
  // untouched.
  const bool valide = c.ServiceSource != 0 && EstService(uint32_t(c.ServiceSource)) && EstService(uint32_t(c.ServiceCible)) &&
                      estPeriode(c.PeriodeSource) && estPeriode(c.PeriodeCible);
  if (refusee != nullptr) *refusee = !valide;
  if (!valide) return false;
  TTableDomaine::TPosition pServices(TableService()), pAppreciations(TableAppreciation());
  TModificationBase modification;
  // The two flags give three cases: grouped alone copies the grouped services; source set copies
  // the source service alone, whatever the grouped flag; neither set copies nothing and returns
  // false.
  if (c.AvecServicesRegroupes != 0 && c.AvecServiceSource == 0) {
    for (uint32_t regroupe : ListerServicesRegroupes(uint32_t(c.ServiceSource)))
      if (CopierAppreciationsDuService(regroupe, c)) return true;
    return false;
  }
  return c.AvecServiceSource != 0 && CopierAppreciationsDuService(uint32_t(c.ServiceSource), c);
}

uint8_t DonnerEvolutionDeClasse(uint32_t classe, TNote courante, TNote precedente, uint8_t mode, TNote moyenneClasse) {
  const uint32_t p = PeriodeSelectionnee();
  if (!PeriodeAvecPrecedente(p)) return 0;
  // The tolerance is also the threshold: a difference exactly equal to it still counts as stable.
  const double t = Reel(DonnerValeurDBulletinDeClasse(classe));
  switch (mode) {
    case 0: {
      TTableDomaine::TPosition position(TableAppreciation());
      return RechercherAppreciationGenerale(TableEleve().NumeroCourant(), GENRE_APPRECIATION_EVOLUTION, classe, p)
                 ? AppreciationCourante().Texte.Octets[0]
                 : 0;
    }
    case 1:
      // With a tolerance of 0.5, going from 11.5 to 12 gives 2, as 11.5 + 0.5 is not below 12;
      // reaching 12.1 gives 1.
      return EstNoteReelle(courante) && EstNoteReelle(precedente) ? Comparer(Reel(courante), Reel(precedente), t) : 0;
    case 2: {
      if (!EstNoteReelle(moyenneClasse) || !EstNoteReelle(courante) || !EstNoteReelle(precedente)) return 0;
      TMoyennes avant;
      // The calculation is given no class, so SurReference makes the class current around it. The
      // comma expression stores the averages and then answers true.
      TableClasse().SurReference(classe, [&] { return avant = CalculerMoyennesGeneralesClassePeriode(0, p - 1), true; });
      if (!EstNoteReelle(avant.Ponderee)) return 0;
      // Compares distances to the class average. With tolerance 0.5, a student at 12 in a class at
      // 11, earlier 13 against 13.5, goes from -0.5 to +1 and gets 1 although his own average
      // fell.
      return Comparer(Reel(courante) - Reel(moyenneClasse), Reel(precedente) - Reel(avant.Ponderee), t);
    }
    default:
      return 0;
  }
}

uint8_t DonnerEvolutionDeService(uint32_t eleve, uint32_t classe, uint32_t service, uint8_t mode, TNote moyenneClasse,
                                 TNote courante) {
  const uint32_t p = PeriodeSelectionnee();
  if (!PeriodeAvecPrecedente(p) || (mode != 1 && mode != 2)) return 0;
  const double t = Reel(DonnerValeurDBulletinDeClasse(classe));
  TMoyennes precedente;
  // Unlike DonnerEvolutionDeClasse, which receives the earlier average, this method calculates it,
  // with the student made current for the call.
  TableEleve().SurReference(eleve, [&] {
    return precedente = CalculerMoyennesEleveServicePeriode(service, 0, classe, 2, p - 1), true;
  });
  if (!EstNoteReelle(courante) || !EstNoteReelle(precedente.Ponderee)) return 0;
  // Mode 1 ends here, so the class's earlier averages are calculated only for mode 2.
  if (mode == 1) return Comparer(Reel(courante), Reel(precedente.Ponderee), t);
  if (!EstNoteReelle(moyenneClasse)) return 0;
  TMoyennes classeAvant;
  TableClasse().SurReference(classe, [&] {
    // The period is the second argument here but the last one in the student's calculation above;
    // both calls must use p - 1 for the two gaps to describe the same period.
    return classeAvant = CalculerMoyennesClasseServicePeriode(service, p - 1, 2), true;
  });
  if (!EstNoteReelle(classeAvant.Ponderee)) return 0;
  return Comparer(Reel(courante) - Reel(moyenneClasse), Reel(precedente.Ponderee) - Reel(classeAvant.Ponderee), t);
}

}  // namespace korvale
