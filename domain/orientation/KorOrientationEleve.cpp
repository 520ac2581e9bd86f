/*
 * Keeps the students' orientation records, each identified by student, kind and rank, with what
 * was asked or decided, an opinion and an optional comment. Most operations first list a student's
 * record numbers, then make each one current in turn, so nothing is deleted during a walk.
 * Initialisation also connects this table to the others: it answers their usage questions, follows
 * the deletion of students and the changes of levels, and takes over the loading of teachers'
 * files. The remaining functions turn opinions, origins, periods and steps into texts or kinds.
 */
#include "domain/orientation/KorOrientationEleve.h"

#include <vector>

#include "domain/grades/KorBulletin.h"
#include "domain/grades/KorCommentaire.h"
#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/orientation/KorZone.h"
#include "domain/orientation/TablesOrientation.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPerimetreProfesseur.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/text/Traduction.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/NotificationsModification.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

// A field marked Effacer is emptied when the record it refers to is deleted, so the orientation
// record itself remains. Origine exists in memory only, has no place in the file layout and needs
// the separate handling found in the modification.
#define CHAMPS_ORIENTATION_ELEVE(X)                                                                            \
  X(Ident, champ::Valeur) X(Supprime, champ::Valeur) X(Eleve, champ::Reference(".ELE").Effacer()) X(Genre, champ::Valeur) \
      X(Rang, champ::Valeur) X(Orientation, champ::Reference(".ORI").Effacer()) X(Specialite, champ::Reference(".SPE").Effacer())    \
          X(Etablissement, champ::Reference(".ETC").Effacer()) X(Option, champ::Reference(".OPT").Effacer())                         \
              X(Commentaire, champ::Reference(".CMT").Effacer()) X(Zone, champ::Reference(".ZON").Effacer()) X(Avis, champ::Valeur)  \
                  X(Origine, champ::MemoireSeule)
KORVALE_CHAMPS_TABLE(ChampOrientationEleve, TArticleOrientationEleve, CHAMPS_ORIENTATION_ELEVE)
#undef CHAMPS_ORIENTATION_ELEVE

namespace {
namespace COE = ChampOrientationEleve;
using TArticleORE = TArticleOrientationEleve;
constexpr int32_t CLE_ELEVE_GENRE_RANG = 2;

// The three lone bytes (mark, kind, opinion) are each followed by 3 bytes of padding, so they take
// 4 like the others: 12 groups of 4 make the 48 bytes. Origine is absent.
inline constexpr TPlaceFichier PLACES_ORIENTATION_ELEVE[] = {
    {COE::Ident},         {COE::Supprime}, Bourrage(3),         {COE::Eleve},  {COE::Genre},
    Bourrage(3),          {COE::Rang},     {COE::Orientation},  {COE::Specialite},
    {COE::Etablissement}, {COE::Option},   {COE::Commentaire},  {COE::Zone},   {COE::Avis},
    Bourrage(3)};
inline constexpr TDispositionFichier DISPOSITIONS_ORIENTATION_ELEVE[] = {{.Taille = 48, .Places = PLACES_ORIENTATION_ELEVE}};
// The deletion mark is the first segment, so a marked record and an unmarked one of the same
// student, kind and rank have different keys. A search with the mark at 0 finds unmarked records
// only.
inline constexpr TCleTable CLES_ORIENTATION_ELEVE[] = {{true,
                                                        {KORVALE_SEGMENT(TArticleORE, Supprime, ComparerOctets),
                                                         KORVALE_SEGMENT(TArticleORE, Eleve, ComparerCardinaux),
                                                         KORVALE_SEGMENT(TArticleORE, Genre, ComparerOctets),
                                                         KORVALE_SEGMENT(TArticleORE, Rang, ComparerCardinaux)}}};
// The order sent is student, rank, kind, origin, whereas the creation wants the kind before the
// rank: that is why the call below reads fields 0, 2, 1, 3.
inline constexpr TChampRequete LU_CREATION_ORE[] = {lu::Reference(".ELE"), lu::Entier, lu::Octet, lu::Octet,
                                                    lu::Bourrage(2)};
inline constexpr TRequeteTable REQUETES_ORIENTATION_ELEVE[] = {
    {OP_CREER, LU_CREATION_ORE,
     [](TContexteRequete& r) { return CreerOrientationEleve(r.Reference(0), r.U8(2), r.I32(1), r.U8(3)); }},
    {OP_SUPPRIMER, {},
     [](TContexteRequete&) {
       SupprimerOrientationEleveCourante(true);
       return true;
     },
     TFormeRequete::Parametre},
    orientation::REFUS_SUPPRESSION_LISTE};

// This is a reference into the table's current record, not a copy. Code that goes on to use
// another table or to modify the record copies it first.
TArticleORE& Courante() { return OrientationEleveCourante(); }

// The records of a student in kind then rank order (key 2 from mark 0, kind 0, rank 0).
std::vector<uint32_t> OrientationsDe(uint32_t eleve) {
  // The answer is a separate list of numbers, which lets the callers delete the records while they
  // loop over it. Student 0 stands for none and gives an empty list.
  if (eleve == 0) return {};
  return NumerosParChamp(TableOrientationEleve(), CLE_ELEVE_GENRE_RANG, &TArticleORE::Eleve, eleve);
}

// A teachers' file: each record within the teacher's perimeter deletes (marked), overwrites or
// creates the base's record of the same student, kind and rank; none carries the origin.
void FusionnerOrientationsEleve(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  TTableDomaine& t = TableOrientationEleve();
  // The layout, and with it the number of bytes read for each record, depends on the version of
  // the file being merged.
  const TDispositionFichier& f = t.DispositionMonoFichierDeVersion(version);
  std::vector<uint8_t> tampon(f.Taille);
  const TElevesVisibles visibles;
  auto& statistiques = DonnerStatistiquesFusion();
  for (int32_t i = 0; i < nombre; ++i) {
    if (flux.Lire(tampon.data(), f.Taille) != f.Taille) VerifierLectureFichier(-1);
    TArticleORE lu{};
    t.VersMemoire(f, tampon.data(), reinterpret_cast<uint8_t*>(&lu), CM_Creation);
    // This is the ident the record has in the teacher's file. The correspondences below pair it
    // with the ident of the base's record, or with 0 when that record is deleted.
    const int32_t identFichier = static_cast<int32_t>(octets_le::LireU32(tampon.data()));
    // The record's bytes have already been read, so skipping it leaves the flow at the next
    // record. It is counted, but gets no correspondence.
    if (!visibles.Voit(lu.Eleve)) {
      ++statistiques[StatistiqueFusionOrientationsHorsPerimetre];
      continue;
    }
    // The mark is set aside and then cleared because it is part of the key: left at 1, the search
    // would miss the base's unmarked record that has to be deleted.
    const bool marque = lu.Supprime != 0;
    lu.Supprime = 0;
    lu.Origine = 0;
    const bool trouve = t.Rechercher(CLE_ELEVE_GENRE_RANG, OctetsArticle(lu));
    if (trouve && marque) {
      // Four cases follow. Found and marked: deleted. Found and unmarked: overwritten. Marked but
      // not found: nothing to do. Neither: created.
      VerifierLectureFichier();
      AjouterCorrespondanceIdent(84, identFichier, 0);
      // The search left the record to delete as the current one. The comment stays because the
      // deletion tests for the teachers' file mode before touching it.
      SupprimerOrientationEleveCourante();  // its comment stays while a file is merged
    } else if (trouve) {
      VerifierLectureFichier();
      ModifierOrientationEleveCourante(lu);
      AjouterCorrespondanceIdent(84, identFichier, static_cast<int32_t>(t.IdentCourant()));
      ++statistiques[StatistiqueFusionOrientationsEleves];
    } else if (marque) {
      VerifierLectureFichier();
    } else {
      // The creation sets only student, kind, rank and origin; the modification then fills the
      // rest of the new record from the file. The correspondence and the count need both to
      // succeed.
      if (CreerOrientationEleve(lu.Eleve, lu.Genre, lu.Rang, 0) && ModifierOrientationEleveCourante(lu)) {
        AjouterCorrespondanceIdent(84, identFichier, static_cast<int32_t>(t.IdentCourant()));
        ++statistiques[StatistiqueFusionOrientationsEleves];
      }
      VerifierLectureFichier();
    }
  }
}

// After a base was converted, a record whose comment is another student's loses it.
void VerifierCommentairesApresChargement() {
  if (!orientation::EstBaseConvertie()) return;
  // The numbers of the records with a comment are gathered first, as the modifications below would
  // otherwise happen during the walk.
  for (uint32_t n : TableOrientationEleve().Numeros(0, [] { return Courante().Commentaire != 0; }))
    TableOrientationEleve().SurReference(n, [] {
      // A copy is needed, since the record is modified further down. If the comment does not
      // exist, or belongs to the same student, the record is left as it is.
      const TArticleORE a = Courante();
      if (!TableCommentaire().Existe(a.Commentaire) ||
          CopieArticle<TArticleCommentaire>(TableCommentaire(), a.Commentaire).Eleve == a.Eleve)
        return false;
      TArticleORE sans = a;
      sans.Commentaire = 0;
      return ModifierOrientationEleveCourante(sans);
    });
}

// The records of the students whose class of the school year is `classe` go (its level leaves
// it).
void SupprimerVoeuxElevesClasse(uint32_t classe) {
  // Dates are counted in days: a year starting on day 1000 is searched from 1000 to 1364.
  const double debut = ParametresBase().DebutAnneeScolaire;
  std::vector<uint32_t> eleves;
  ParcourirElevesDeClasse(classe, false, debut, debut + 364, [&eleves, classe] {
    const uint32_t eleve = TableEleve().NumeroCourant();
    // A student can have been in the class for part of the year and have another as the class of
    // the year; such a student is left out. The callback answers false so that the walk goes on.
    if (DonnerClasseAnnuelleDeEleve(eleve) == classe) eleves.push_back(eleve);
    return false;
  });
  // The deletions wait until the walk over the class is finished, because they need cursors of
  // their own.
  for (uint32_t eleve : eleves)
    for (uint32_t n : OrientationsDe(eleve)) TableOrientationEleve().SurReference(n, [] { return SupprimerOrientationEleveCourante(); });
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_ORIENTATION_ELEVE = {
    .Extension = ".ORE", .Code = 84, .Compteur = 85, .Famille = 0x55, .TailleMemoire = sizeof(TArticleORE),
    .Champs = COE::CHAMPS, .Dispositions = DISPOSITIONS_ORIENTATION_ELEVE, .Cles = CLES_ORIENTATION_ELEVE,
    .CreerParDefaut = [] {}, .ApresChargement = VerifierCommentairesApresChargement,
    .Requetes = REQUETES_ORIENTATION_ELEVE};
static_assert(EstDescriptionValide(DESCRIPTION_ORIENTATION_ELEVE));

void InitialiserOrientationEleve() {
  // The tables of students and comments come first, as the records of this one refer to both.
  InitialiserEleve();
  InitialiserCommentaire();
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_ORIENTATION_ELEVE);
  // The condition is evaluated when a file is read: the merge replaces the ordinary reading only
  // in teachers' file mode.
  t.DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); }, FusionnerOrientationsEleve);
  const char* unite = "KorOrientationEleve";
  ServicesEleve().DonneesEleveSupprimees.Enregistrer(unite, [](uint32_t eleve, bool historique) {
    // When the flag is set the student's records are kept.
    if (historique) return;
    for (uint32_t n : OrientationsDe(eleve)) TableOrientationEleve().SurReference(n, [] { return SupprimerOrientationEleveCourante(); });
  });
  CrochetsNiveau().SupprimerVoeuxElevesClasse.Enregistrer(unite, SupprimerVoeuxElevesClasse);
  TCrochetsOrientation& c = CrochetsOrientation();
  c.NommeParOrientationEleve.Installer(unite, [](std::string_view extension, uint32_t numero) {
    // Number 0 is refused at once: an empty field also holds 0 and would pass for a use. Otherwise
    // the walk stops at the first record that names the number in the field matching the
    // extension.
    return numero != 0 && TableOrientationEleve().Parcourir([extension, numero] {
      const TArticleORE& a = Courante();
      return (extension == ".ORI" && a.Orientation == numero) || (extension == ".SPE" && a.Specialite == numero) ||
             (extension == ".OPT" && a.Option == numero) || (extension == ".ETC" && a.Etablissement == numero);
    });
  });
  c.EleveAOrientation.Installer(unite, [](uint32_t eleve, uint32_t orientation) {
    // Only this student's records are visited, not the whole table.
    return TableOrientationEleve().ParcourirNumeros(OrientationsDe(eleve), [orientation] {
      return Courante().Orientation == orientation;
    });
  });
  // A report card shows an orientation phase when the current period belongs to it.
  CrochetsBulletin().EstPeriodeDeLaPhaseOrientation.Installer(unite, [](int32_t phase) {
    // The period's cursor is read only if its table is open; otherwise 0 stands for no period, and
    // the answer below is false.
    const uint32_t periode = TablePeriode().Xi() != nullptr ? TablePeriode().NumeroCourant() : 0;
    // The range is checked before the conversion to one byte, where a phase of 257 would become 1.
    return phase >= 1 && phase <= 6 && periode != 0 && EstPeriodeDeLaPhaseOrientation(periode, uint8_t(phase));
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_ORIENTATION_ELEVE, TableOrientationEleve, DESCRIPTION_ORIENTATION_ELEVE, COE)

bool CreerOrientationEleve(uint32_t eleve, uint8_t genre, int32_t rang, uint8_t origine) {
  // A record is never made for a student who does not exist. The key is unique, so a second record
  // with the same student, kind and rank is refused by the table.
  if (eleve == 0 || !TableEleve().Existe(eleve)) return false;
  TArticleORE a{};
  a.Eleve = eleve;
  a.Genre = genre;
  a.Rang = rang;
  a.Origine = origine;
  return TableOrientationEleve().Creer(OctetsArticle(a));
}
bool ModifierOrientationEleveCourante(const TArticleORE& article) {
  TTableDomaine& t = TableOrientationEleve();
  if (!t.Existe(t.NumeroCourant())) return false;
  // The engine keeps what the file form does not carry; the origin given here is written.
  const uint8_t origine = article.Origine;
  if (!t.ModifierArticle(OctetsArticle(article))) return false;
  // The table's own modification does not carry the origin, so it is set directly in the current
  // record and written by a second call, made only when the value differs.
  if (Courante().Origine != origine) {
    Courante().Origine = origine;
    ModifierXi(t.Xi());
  }
  return true;
}
bool SupprimerOrientationEleveCourante(bool avecCommentaire) {
  TTableDomaine& t = TableOrientationEleve();
  if (!t.Existe(t.NumeroCourant())) return false;
  // Both values are read while the record is still current: the comment's deletion may move or
  // rewrite it, and the number is needed to read it again.
  const uint32_t numero = t.NumeroCourant(), commentaire = Courante().Commentaire;
  // The comment goes only if the caller asks for it, if there is one, and outside teachers' file
  // mode.
  if (avecCommentaire && commentaire != 0 && !EstModeFichierProfesseur()) {
    SupprimerCommentaireDeNumero(commentaire);
    LireArticleXi(t.Xi(), numero);  // the comment's deletion may have rewritten the record
  }
  return t.Supprimer();
}
bool SupprimerOrientationEleve(uint32_t ident) {
  return TableOrientationEleve().SurIdent(ident, [] {
    // The deletion's answer is dropped and true returned, so the result tells whether the ident
    // named a record.
    SupprimerOrientationEleveCourante();
    return true;
  });
}
void SupprimerOrientationsEleve() {
  // Works for the student who is current in the student table, so the caller must position that
  // table first.
  for (uint32_t n : OrientationsDe(TableEleve().NumeroCourant()))
    TableOrientationEleve().SurReference(n, [] { return SupprimerOrientationEleveCourante(); });
}

// Rank comes before kind here, the reverse of the creation's order. Both are integers, so swapped
// arguments would compile without an error.
bool RechercherOrientationEleve(uint32_t eleve, int32_t rang, uint8_t genre) {
  TArticleORE modele{};
  modele.Eleve = eleve;
  modele.Genre = genre;
  modele.Rang = rang;
  if (TableOrientationEleve().Rechercher(CLE_ELEVE_GENRE_RANG, OctetsArticle(modele))) return true;
  // After a failed search record 0 is read, so that the record which was current before is not
  // taken for the one sought.
  LireArticleXi(TableOrientationEleve().Xi(), 0);
  return false;
}
uint32_t DonnerNombreOrientationsEleveDeGenre(uint8_t genre) {
  // Kinds run from 1 to 6; any other value gives 0 without reading a record.
  if (genre < 1 || genre > 6) return 0;
  uint32_t n = 0;
  for (uint32_t r : OrientationsDe(TableEleve().NumeroCourant()))
    n += CopieArticle<TArticleORE>(TableOrientationEleve(), r).Genre == genre ? 1 : 0;
  return n;
}
uint32_t DonnerNombreOrientationsEleve() { return uint32_t(OrientationsDe(TableEleve().NumeroCourant()).size()); }
uint32_t DonnerNombreOrientationsElevesScolarises() {
  const double debut = ParametresBase().DebutAnneeScolaire;
  // Records are counted, not students: a student with three records and a service in the year adds
  // 3. The inner callback answers true at the first service, since one is enough.
  return uint32_t(TableOrientationEleve()
                      .Numeros(0, [debut] {
                        return ParcourirServicesDeEleve(Courante().Eleve, debut, debut + 364, [] { return true; });
                      })
                      .size());
}
bool SupprimerOrientationsPremierePhase(uint8_t donnee) {
  const uint8_t genre = Courante().Genre;
  // The kind was copied beforehand, and the function answers false in every case, deleted or not,
  // so it can serve as a step of a walk that must continue.
  if (donnee == 3 && (genre == GOE_DemandeFamillePhase1 || genre == GOE_AvisConseil)) SupprimerOrientationEleveCourante();
  return false;
}

// Opinions 1 and 4 are the ones the tables below label "Favorable" and "Très favorable".
bool EstAvisFavorable() { return Courante().Avis == 1 || Courante().Avis == 4; }

namespace {
// The text of a value among keys indexed by it; a value past them leaves the text.
void DonnerTexteDeValeur(uint8_t valeur, std::span<const TTexteParDefaut> textes, std::string& texte) {
  // A null key is an entry without text and empties the string, whereas a value past the table
  // leaves the caller's string as it was.
  if (valeur < textes.size()) texte = textes[valeur].Cle ? TraduireCleOuDefaut(textes[valeur].Cle, textes[valeur].Defaut) : "";
}
}  // namespace

void DonnerLibelleCourtAvis(uint8_t avis, std::string& texte) {
  // The literal is split after \xE9 because a hexadecimal escape takes every hexadecimal digit
  // that follows, and the letter f is one.
  static constexpr TTexteParDefaut TEXTES[] = {{nullptr, ""},
                                               {"KorOrientationEleveFav", "Fav."},
                                               {"KorOrientationEleveRes", "R\xE9s."},
                                               {"KorOrientationEleveDef", "D\xE9" "f."},
                                               {"KorOrientationEleveTFav", "T. fav."}};
  // The top bit is dropped before the lookup: 0x81 becomes 1 and gives "Fav.". Values 5 to 127
  // leave the text unchanged.
  DonnerTexteDeValeur(avis & 0x7F, TEXTES, texte);
}
void DonnerLibelleAvis(uint8_t avis, std::string& texte) {
  static constexpr TTexteParDefaut TEXTES[] = {{"KorOrientationEleveAucun", "Aucun"},
                                               {"KorOrientationEleveFavorable", "Favorable"},
                                               {"KorOrientationEleveReserve", "R\xE9serv\xE9"},
                                               {"KorOrientationEleveDefavorable", "D\xE9" "favorable"},
                                               {"KorOrientationEleveTresFav", "Tr\xE8s favorable"}};
  DonnerTexteDeValeur(avis & 0x7F, TEXTES, texte);
}
void DonnerLibelleOrigine(uint8_t origine, std::string& texte) {
  static constexpr TTexteParDefaut TEXTES[] = {{nullptr, ""},
                                               {"KorOrientationEleveInternet", "Internet"},
                                               {"KorOrientationEleveKorvale", "Korvale"},
                                               {"KorOrientationEleveTavisend", "Tavisend"}};
  // The origin is looked up whole, with no bit removed, so a value of 4 or more leaves the text as
  // it was.
  DonnerTexteDeValeur(origine, TEXTES, texte);
}
uint8_t DonnerAvisDeLaPosition(int32_t position) {
  // Converts a place in a list, counted from 1, into the stored opinion: place 1 gives 4, the very
  // favourable one, then come 1, 2 and 3. Any other place gives 0, no opinion.
  static constexpr uint8_t AVIS[] = {4, 1, 2, 3};
  return position >= 1 && position <= 4 ? AVIS[position - 1] : 0;
}

bool EstPeriodeDeLaPhaseOrientation(uint32_t periode, uint8_t genre) {
  if (!TablePeriode().Existe(periode)) return false;
  const TArticlePeriode p = CopieArticle<TArticlePeriode>(TablePeriode(), periode);
  // Values other than 1 and 2 are brought together as 3, so the cases below have only three
  // divisions to consider.
  const uint8_t decoupage = p.Decoupage == 1 || p.Decoupage == 2 ? p.Decoupage : 3;
  switch (genre) {
    case GOE_DemandeFamillePhase1:
    case GOE_AvisConseil: return (decoupage == 1 && p.Rang == 1) || (decoupage == 2 && p.Rang == 0);
    case GOE_DemandeFamillePhase2:
    // Division 1 puts rank 1 in the first phase and rank 2 in the second; division 2 uses ranks 0
    // and 1. Division 3 belongs to the second phase whatever the rank, and never to the first.
    case GOE_DecisionConseil: return (decoupage == 1 && p.Rang == 2) || (decoupage == 2 && p.Rang == 1) || decoupage == 3;
    default: return false;
  }
}

uint8_t DonnerGenreOrientationDeLEtape(int32_t position, int32_t regime) {
  // Regime 3 leaves out kinds 1 and 3, so the other four move up and places 5 and 6 give 0. Place
  // 3, for example, gives kind 5 under regime 3 and kind 2 under the others.
  static constexpr uint8_t SANS_PREMIERE_PHASE[] = {2, 4, 5, 6, 0, 0};
  static constexpr uint8_t AUTRES[] = {1, 3, 2, 4, 5, 6};
  // Places are counted from 1, hence the subtraction below; this test keeps the index within the
  // six entries.
  if (position < 1 || position > 6) return 0;
  return regime == 3 ? SANS_PREMIERE_PHASE[position - 1] : AUTRES[position - 1];
}

}  // namespace korvale
