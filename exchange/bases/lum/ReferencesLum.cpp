/*
 * Turns each record of the export's reference files into a link to the open base. For files in the
 * rule table, a matching routine finds or creates the base record, then a common routine keeps the
 * pair of export ident and base ident in a working table. Later readers translate idents through
 * those pairs, so the professions and situations must be read before the file relating them.
 * Towns, places, school identity, holidays and calendars have readers of their own, which write to
 * the base, its parameters or a working table. The last link given by each rule is also remembered
 * in memory, apart from the working tables.
 */
#include "exchange/bases/lum/ReferencesLum.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/orientation/KorDepartement.h"
#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorProfession.h"
#include "domain/reference/KorRelationProfessionSituation.h"
#include "domain/reference/KorSituation.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/ImportElevesEmploiDuTemps.h"
#include "exchange/bases/NomenclaturesNationales.h"
#include "exchange/bases/lum/ChampsLum.h"
#include "exchange/bases/lum/PlanImportLum.h"
#include "exchange/bases/lum/VersionImportLum.h"

namespace korvale {
namespace {

using TNomenclature = TNomenclatureNationale;

// How the record of a reference file finds its base record. `Lier` answers the base record's
// ident (0: none), matching it or creating it as the file's rule allows; `Completer` writes the
// row's own fields after the ident and the link.
struct TRegleReferenceLum {
  // Serves twice: as the reader name given to the plan, and as the key by which a routine finds
  // its rule.
  const char* Fichier;
  int32_t Table;  // the working table of the pairs
  uint32_t (*Lier)(TFichierDBase& f);
  // Null when the row needs nothing beyond the pair; the rest of the row then stays zero.
  void (*Completer)(TFichierDBase& f, uint8_t* ligne) = nullptr;
  bool GarderSansLien = true;  // false: a record that gives no base record is dropped
  // The export's ident field; a file without it falls back to "IDENT", as the regimes do when
  // "NREG" is absent.
  const char* ChampIdent = "IDENT";
};

// A nomenclature found by its label ("LIBL"), else created with its short label ("LIBC") and its
// national code ("CODEGEP", cut to `largeurCode`); an empty label is neither.
template <TNomenclature genre, size_t largeurCode>
uint32_t LierNomenclatureReferencesLum(TFichierDBase& f) {
  // The descriptor carries the table and the operations of one nomenclature, so a single body
  // serves every rule using this template; the genre and the code width are fixed at compile time.
  const TNomenclatureNationaleDecrite& n = NomenclatureNationale(genre);
  const std::string libelle = TexteChampLum(f, "LIBL", n.Largeur);
  if (libelle.empty()) return 0;
  // An entry already in the base is answered as it stands: its short label and code are not
  // overwritten by the export's.
  if (n.Positionner(libelle)) return n.Table().IdentCourant();
  const std::string court = TexteChampLum(f, "LIBC", 10), code = TexteChampLum(f, "CODEGEP", largeurCode);
  // The new entry is looked up again so that it is the current record, which the two modifications
  // and the ident below rely on.
  if (!n.Creer(libelle, court, code) || !n.Positionner(libelle)) return 0;
  // Not every nomenclature has a short label to modify, hence the test of the function pointer
  // before the call.
  if (n.ModifierCourt && !court.empty()) n.ModifierCourt(court);
  if (!code.empty()) n.ModifierCode(code);
  return n.Table().IdentCourant();
}

uint32_t LierCiviliteReferencesLum(TFichierDBase& f) { return DonnerNumeroCiviliteDeLibelle(TexteChampLum(f, "NOM", 20)); }
std::string NomNiveauReferencesLum(TFichierDBase& f) {
  // The choice rests on the field's presence, not its content: a "NOM" that exists but is empty
  // does not fall back to "LIBELLE". Matching and the kept row share this function, so both see
  // the same name.
  return ExisteChampDBase(f, "NOM") ? TexteChampLum(f, "NOM", 10) : TexteChampLum(f, "LIBELLE", 10);
}
uint32_t LierNiveauReferencesLum(TFichierDBase& f) { return DonnerNumeroNiveauDeNom(NomNiveauReferencesLum(f)); }

uint32_t LierMatiereReferencesLum(TFichierDBase& f) {
  // The search answers a record number, while the working tables keep idents, hence the conversion
  // on the way out.
  const uint32_t matiere = TrouverMatiereLum(TexteChampLum(f, "LIBELLE"), TexteChampLum(f, "CODE"));
  return matiere == 0 ? 0 : TableMatiere().DonnerIdent(matiere);
}

uint32_t LierDisciplineReferencesLum(TFichierDBase& f) {
  const std::string code = TexteChampLum(f, "CODE", 8);
  if (const uint32_t trouvee = DonnerReferenceDisciplineParCode(code)) return TableDiscipline().DonnerIdent(trouvee);
  // The label is read only when a discipline has to be created; a record without a code creates
  // nothing and gives 0.
  if (!code.empty() && CreerDiscipline(code, TexteChampLum(f, "LIBELLE", 15))) return TableDiscipline().IdentCourant();
  return 0;
}

uint32_t LierPaysReferencesLum(TFichierDBase& f) {
  const std::string nom = TexteChampLum(f, "NOM"), nationalite = TexteChampLum(f, "NAT");
  // Three attempts, each made only if the one before left 0: label, nationality, creation. All of
  // them yield a record number, converted to an ident once at the end.
  uint32_t pays = nom.empty() ? 0 : TPays::RechercherParLibelle(nom);
  if (pays == 0 && !nationalite.empty()) pays = TPays::RechercherParNationalite(nationalite);
  if (pays == 0 && CreerPays(TexteChampLum(f, "CODE"), nom, nationalite)) pays = TablePays().NumeroCourant();
  return pays == 0 ? 0 : TablePays().DonnerIdent(pays);
}

uint32_t LierMefReferencesLum(TFichierDBase& f) {
  const std::string code = TexteChampLum(f, "CODE", 6), code2 = TexteChampLum(f, "CODE2", 6);
  // The long label is sought under either of two field names, and the short one takes over when it
  // is empty. With an empty "LIBELLEL" and an "INTITULEC" present, the label is the text of
  // "INTITULEC".
  std::string libelle = ExisteChampDBase(f, "LIBELLEL") ? TexteChampLum(f, "LIBELLEL") : TexteChampLum(f, "INTITULEL");
  if (libelle.empty())
    libelle = ExisteChampDBase(f, "INTITULEC") ? TexteChampLum(f, "INTITULEC") : TexteChampLum(f, "LIBELLEC");
  if (code.empty() || libelle.empty()) return 0;
  // Creation is tried first and the search runs only when it fails; whichever succeeds must leave
  // its MEF as the current record, since the ident is read from there.
  return CreerMEF(code, code2, libelle) || RechercherMEF(code, code2) ? TableMEF().IdentCourant() : 0;
}

template <class A>
A& LigneReferencesLum(uint8_t* ligne) {
  // Views the raw row as a packed structure, with no check: `A` must be the layout of the very
  // table the rule names, with the ident and the link as its first eight bytes.
  return *reinterpret_cast<A*>(ligne);
}

// The rules of the reference files, one row each.
const TRegleReferenceLum kReglesReferencesLum[] = {
    {"LUM_CIVILITE.DBF", TABLE_CIVILITES_IMPORTEES, LierCiviliteReferencesLum,
     [](TFichierDBase& f, uint8_t* l) { LigneReferencesLum<TCiviliteImportee>(l).Nom.Ecrire(TexteChampLum(f, "NOM", 20)); }},
    {"LUM_NIVEAU.DBF", TABLE_NIVEAUX_IMPORTES, LierNiveauReferencesLum,
     [](TFichierDBase& f, uint8_t* l) { LigneReferencesLum<TNiveauImporte>(l).Nom.Ecrire(NomNiveauReferencesLum(f)); }},
    {"LUM_REGIME.DBF", TABLE_REGIMES_IMPORTES, LierNomenclatureReferencesLum<TNomenclature::RegimeEleve, 2>,
     [](TFichierDBase& f, uint8_t* l) { LigneReferencesLum<TRegimeImporte>(l).Libelle.Ecrire(TexteChampLum(f, "LIBL", 50)); },
     true, "NREG"},
    {"LUM_MATIERE.DBF", TABLE_MATIERES_A_RAPPROCHER, LierMatiereReferencesLum,
     [](TFichierDBase& f, uint8_t* l) {
       TMatiereARapprocher& m = LigneReferencesLum<TMatiereARapprocher>(l);
       m.Code.Ecrire(TexteChampLum(f, "CODE", 16));
       m.Libelle.Ecrire(TexteChampLum(f, "LIBELLE", 30));
       m.LibelleLong.Ecrire(TexteChampLum(f, "LIBLONG", 65));
       const double couleur = NombreChampLum(f, "COULEUR");
       // The range is tested on the double before the conversion, which would be undefined for a
       // value that does not fit. 300 is kept as 300; 0, a negative number or 4294967296 gives
       // 65535.
       m.Couleur = couleur > 0 && couleur <= 0xFFFFFFFFu ? uint32_t(couleur) : 65535;
     }},
    {"LUM_DISCIPLINE.DBF", TABLE_DISCIPLINES_IMPORTEES, LierDisciplineReferencesLum},
    {"LUM_SITUATION.DBF", TABLE_SITUATIONS_IMPORTEES, LierNomenclatureReferencesLum<TNomenclature::Situation, 1>},
    {"LUM_PROFESSION.DBF", TABLE_PROFESSIONS_IMPORTEES, LierNomenclatureReferencesLum<TNomenclature::Profession, 2>},
    {"LUM_PROVENANCE.DBF", TABLE_PROVENANCES_IMPORTEES, LierNomenclatureReferencesLum<TNomenclature::Provenance, 1>},
    {"LUM_LIENPARENTE.DBF", TABLE_LIENS_PARENTE_IMPORTES, LierNomenclatureReferencesLum<TNomenclature::LienParente, 1>},
    {"LUM_MOTIFSORTIE.DBF", TABLE_MOTIFS_SORTIE_IMPORTES, LierNomenclatureReferencesLum<TNomenclature::MotifDeSortie, 2>},
    {"LUM_STATUTELEVE.DBF", TABLE_STATUTS_ELEVE_IMPORTES, LierNomenclatureReferencesLum<TNomenclature::StatutEleve, 2>},
    {"LUM_PAYS.DBF", TABLE_PAYS_IMPORTES, LierPaysReferencesLum, nullptr, false},
    {"LUM_MEF.DBF", TABLE_MEFS_IMPORTES, LierMefReferencesLum, nullptr, false},
};
// Also the answer of the name search when no rule matches, so it must never be used as an index.
constexpr size_t kNombreReglesReferencesLum = std::size(kReglesReferencesLum);

// One slot per rule, at the same index as in the rule table; a slot holds its value until the next
// record of its file.
uint32_t derniersLiensReferencesLum[kNombreReglesReferencesLum] = {};

// One record of the file of rule `r`: its base record, then its row in the rule's working table
// (a table not created keeps nothing; an ident already there keeps its first row).
void AppliquerRegleReferencesLum(size_t r, TFichierDBase& f) {
  const TRegleReferenceLum& regle = kReglesReferencesLum[r];
  const char* champIdent = ExisteChampDBase(f, regle.ChampIdent) ? regle.ChampIdent : "IDENT";
  const uint32_t ident = EntierChampLum<uint32_t>(f, champIdent);
  // The matching runs before any decision about the row, so a base record may be created even when
  // the row is then dropped.
  const uint32_t lien = regle.Lier(f);
  // Stored ahead of the early returns: the `Dernier...` functions then answer for this record even
  // if it is dropped or its working table does not exist.
  derniersLiensReferencesLum[r] = lien;
  // Only the countries and the MEF drop records here. Under the other rules a row with link 0 is
  // still added, which keeps the export ident known though unmatched.
  if (!regle.GarderSansLien && (lien == 0 || ident == 0)) return;
  PXi table = TableImportation(regle.Table);
  if (table == nullptr) return;
  // The row is composed in the table's own record buffer. It is cleared over its whole declared
  // size first, otherwise fields this rule does not write would carry over what the buffer held
  // before.
  uint8_t* ligne = reinterpret_cast<uint8_t*>(table);
  std::memset(ligne, 0, size_t(DonnerTailleDeclareeArticleXi(table)));
  TCorrespondanceLum& paire = LigneReferencesLum<TCorrespondanceLum>(ligne);
  paire.Ident = ident;
  paire.Lien = lien;
  // Runs after the ident and link are set and before the row is added; it must leave those first
  // eight bytes alone.
  if (regle.Completer) regle.Completer(f, ligne);
  AjouterXi(table);
}

// Linear search by exact name. Callers use the result as an index without testing it, so a name
// passed here must be spelled as in the rule table.
size_t IndiceRegleReferencesLum(std::string_view fichier) {
  for (size_t r = 0; r < kNombreReglesReferencesLum; ++r)
    if (fichier == kReglesReferencesLum[r].Fichier) return r;
  return kNombreReglesReferencesLum;
}

template <class A>
void AjouterImporteReferencesLum(int32_t numero, const A& article) {
  if (PXi table = TableImportation(numero)) AjouterDepuisXi(table, &article);
}

}  // namespace

uint32_t LienReferenceLum(int32_t table, uint32_t ident) {
  const std::optional<TCorrespondanceLum> paire = LireImporte<TCorrespondanceLum>(table, ident);
  // An ident never recorded and an ident recorded without a base record both give 0; callers
  // cannot tell them apart.
  return paire ? paire->Lien : 0;
}

std::string NomVilleExportLum(uint32_t ident) {
  const std::optional<TVilleExport> ville = LireImporte<TVilleExport>(TABLE_VILLES_EXPORT, ident);
  return ville ? ville->Nom.Lire() : std::string();
}

uint32_t DonnerDepartementDeCode(std::string_view code) {
  const std::string texte = ElaguerTexteLum(code);
  // The bounds compare text, not numbers: "971" is refused, while "970" and "990" themselves pass.
  // Codes under three characters are refused too, so "75" gives none whereas "075" goes on.
  if (texte.empty() || (texte > "970" && texte < "990") || texte.size() < 3) return 0;
  // "075" gives "75" and "02A" gives "2A". When the base lacks it, the departement is created with
  // "75" as its code and "075" as its name.
  const std::string departement = texte.substr(1, 2);
  if (const uint32_t trouve = TDepartement::RechercherParCode(departement)) return trouve;
  return CreerDepartement(departement, texte) ? TableDepartement().NumeroCourant() : 0;
}

uint32_t TrouverMatiereLum(std::string_view libelle, std::string_view code) {
  const std::string l = ElaguerTexteLum(libelle), c = ElaguerTexteLum(code);
  // Goes through the subjects and gathers the numbers of those that match, as one match alone is
  // accepted. Two subjects labelled "MATHS" and an empty code give 0 rather than an arbitrary
  // choice; so would two with the same label and code.
  const std::vector<uint32_t> trouvees = TableMatiere().Numeros(0, [&] {
    const TArticleMatiere& m = MatiereCourante();
    return m.Libelle.Lire() == l && (c.empty() || m.Code.Lire() == c);
  });
  return trouvees.size() == 1 ? trouvees.front() : 0;
}

// Generates the public routine of a file. The rule index is searched for at the first call and
// kept in a static, so the following records go straight to the rule.
#define KORVALE_LECTEUR_REFERENCES_LUM(routine, fichier)                                 \
  void routine(TFichierDBase& f) {                                                      \
    static const size_t regle = IndiceRegleReferencesLum(fichier);                      \
    AppliquerRegleReferencesLum(regle, f);                                              \
  }
KORVALE_LECTEUR_REFERENCES_LUM(LireCivilite, "LUM_CIVILITE.DBF")
KORVALE_LECTEUR_REFERENCES_LUM(LireNiveau, "LUM_NIVEAU.DBF")
KORVALE_LECTEUR_REFERENCES_LUM(LireRegime, "LUM_REGIME.DBF")
KORVALE_LECTEUR_REFERENCES_LUM(LireMatiere, "LUM_MATIERE.DBF")
KORVALE_LECTEUR_REFERENCES_LUM(LireDiscipline, "LUM_DISCIPLINE.DBF")
KORVALE_LECTEUR_REFERENCES_LUM(LireSituation, "LUM_SITUATION.DBF")
KORVALE_LECTEUR_REFERENCES_LUM(LireProfession, "LUM_PROFESSION.DBF")
KORVALE_LECTEUR_REFERENCES_LUM(LireProvenance, "LUM_PROVENANCE.DBF")
KORVALE_LECTEUR_REFERENCES_LUM(LireLienParente, "LUM_LIENPARENTE.DBF")
KORVALE_LECTEUR_REFERENCES_LUM(LireMotifSortie, "LUM_MOTIFSORTIE.DBF")
KORVALE_LECTEUR_REFERENCES_LUM(LireStatutEleve, "LUM_STATUTELEVE.DBF")
KORVALE_LECTEUR_REFERENCES_LUM(LirePays, "LUM_PAYS.DBF")
KORVALE_LECTEUR_REFERENCES_LUM(LireMef, "LUM_MEF.DBF")
#undef KORVALE_LECTEUR_REFERENCES_LUM

void LireRelationProfessionSituation(TFichierDBase& f) {
  // Export ident to base ident through the working table, then base ident to the reference that
  // the relation table works with; the same is done for the situation.
  const uint32_t profession =
      TableProfession().DonnerReference(LienReferenceLum(TABLE_PROFESSIONS_IMPORTEES, EntierChampLum<uint32_t>(f, "PROFESSION")));
  const uint32_t situation =
      TableSituation().DonnerReference(LienReferenceLum(TABLE_SITUATIONS_IMPORTEES, EntierChampLum<uint32_t>(f, "SITUATION")));
  if (profession == 0 || situation == 0) return;
  TTableDomaine::TPosition position(TableRelationProfessionSituation());
  // Creating only when the pair is absent lets the same pair come several times, within a file or
  // from both files this routine is installed for.
  if (!PositionnerRelationProfessionSituation(situation, profession)) CreerRelationProfessionSituation(profession, situation);
}

void LireVille(TFichierDBase& f) {
  const std::string nom = TexteChampLum(f, "LIBELLE", 30);
  TVilleExport ville{};
  ville.Ident = EntierChampLum<uint32_t>(f, "IDENT");
  ville.Nom.Ecrire(nom);
  // The row is added before the tests below, so towns without a name or from older exports are
  // kept by ident as well.
  AjouterImporteReferencesLum(TABLE_VILLES_EXPORT, ville);
  if (!TGestionVersionImportDonneesExternes::EstVersionLumAuMoins(2008) || nom.empty()) return;
  // Worked out before the place is searched for, so an unknown departement may be created even if
  // the place turns out to have one already.
  const uint32_t departement = ExisteChampDBase(f, "CODEDPT") ? DonnerDepartementDeCode(TexteChampLum(f, "CODEDPT")) : 0;
  if (RechercherLieuParNom(nom)) {
    // Fills a gap only: a departement already set on the place is left unchanged.
    if (LieuCourant().Departement == 0 && departement != 0) ModifierDepartementLieuCourant(departement);
  } else if (!CreerLieu(departement, 0, nom)) {
    return;
  }
  if (ExisteChampDBase(f, "CODECOMINS")) {
    // Both branches above must leave the town's place current. The change is made on a copy and
    // then written back through the modification routine.
    TArticleLieu lieu = LieuCourant();
    lieu.CodePostal.Ecrire(TexteChampLum(f, "CODECOMINS", 5));
    ModifierLieuCourant(lieu);
  }
}

void LireLieu(TFichierDBase& f) {
  const std::string nom = TexteChampLum(f, "LIBELLE", 30);
  if (nom.empty()) return;
  const double numero = NombreChampLum(f, "NDEP");
  uint32_t departement = 0;
  // Keeps the number to at most three digits, which fits the buffer. "%02d" pads to two: 1 becomes
  // "01", 75 stays "75" and 971 stays "971". Out of range, the place has no departement.
  if (numero >= 1 && numero < 1000) {
    char code[8];
    std::snprintf(code, sizeof code, "%02d", int(numero));
    departement = TDepartement::RechercherParCode(code);
  }
  const std::string libellePays = TexteChampLum(f, "PAYS");
  const uint32_t pays = libellePays.empty() ? 0 : TPays::RechercherParLibelle(libellePays);
  CreerLieu(departement, pays, nom);
}

void LireEtablissement(TFichierDBase& f) {
  // Written straight into the base's parameters, with no working table: if the file has several
  // records, the last one stays.
  TParametresBase& p = ParametresBase();
  p.IdentiteEtablissement1.Ecrire(TexteChampLum(f, "NOM", 255));
  p.IdentiteEtablissement2.Ecrire(TexteChampLum(f, "ADR", 255));
  p.NumeroEtablissement.Ecrire(TexteChampLum(f, "NUM", 8));
  p.IdentiteEtablissement3.Ecrire(TexteChampLum(f, "CP", 10));
  p.IdentiteEtablissement4.Ecrire(TexteChampLum(f, "VILLE", 30));
  p.IdentiteEtablissement5.Ecrire(TexteChampLum(f, "ACA", 30));
  p.IdentiteEtablissement6.Ecrire(TexteChampLum(f, "DEP", 40));
  p.IdentiteEtablissement7.Ecrire(TexteChampLum(f, "SEC", 20));
  p.IdentiteEtablissement8.Ecrire(TexteChampLum(f, "SCO", 20));
  p.IdentiteEtablissement9.Ecrire(TexteChampLum(f, "FAX", 20));
}

void LireJourFerie(TFichierDBase& f) {
  AjouterImporteReferencesLum(TABLE_JOURS_FERIES_IMPORTES,
                              TJourFerieImporte{DateChampLum(f, "DEBUT"), DateChampLum(f, "FIN")});
}

void LireCalendrier(TFichierDBase& f) {
  // The kind letter is the first of the calendar's name: "T" trimesters, "S" semesters.
  const std::string genre = TexteChampLum(f, "NOM", 1);
  const double periodes = NombreChampLum(f, "NP");
  // A "T" calendar is kept with up to 4 periods and an "S" one with up to 3; "T" with 5, or
  // another letter, is ignored. Passing this test also ensures the name is not empty, which the
  // first-character access below needs.
  if (!((genre == "T" && periodes <= 4) || (genre == "S" && periodes <= 3))) return;
  TCalendrierImporte c{};
  c.Numero = EntierChampLum<uint32_t>(f, "NCAL");
  c.Genre = genre[0];
  AjouterImporteReferencesLum(TABLE_CALENDRIERS_IMPORTES, c);
}

void LireRelationClasseMef(TFichierDBase&) {}

// 0 until a record of that file has been read, and 0 again after a record that matched nothing. To
// go with a given record, the value must be taken before the next one is read.
uint32_t DernierMefLum() { return derniersLiensReferencesLum[IndiceRegleReferencesLum("LUM_MEF.DBF")]; }
uint32_t DernierRegimeLum() { return derniersLiensReferencesLum[IndiceRegleReferencesLum("LUM_REGIME.DBF")]; }
uint32_t DernierPaysLum() { return derniersLiensReferencesLum[IndiceRegleReferencesLum("LUM_PAYS.DBF")]; }

void InitialiserLecteursReferencesLum() {
  for (const TRegleReferenceLum& regle : kReglesReferencesLum) {
    const size_t r = IndiceRegleReferencesLum(regle.Fichier);
    // The index is captured by value because the installed routine outlives this loop. These
    // readers apply the rule directly, without passing through the public routine of the same
    // file.
    InstallerLecteurLum(regle.Fichier, [r](TFichierDBase& f) { AppliquerRegleReferencesLum(r, f); });
  }
  // Two file names for the same relation, served by one routine.
  InstallerLecteurLum("LUM_PROFESSIONSITUATION.DBF", LireRelationProfessionSituation);
  InstallerLecteurLum("LUM_RELATIONPROFESSIONSITUATION.DBF", LireRelationProfessionSituation);
  InstallerLecteurLum("LUM_VILLE.DBF", LireVille);
  InstallerLecteurLum("LUM_LIEU.DBF", LireLieu);
  InstallerLecteurLum("LUM_ETAB.DBF", LireEtablissement);
  InstallerLecteurLum("LUM_JOURFERIE.DBF", LireJourFerie);
  InstallerLecteurLum("LUM_CALENDRIER.DBF", LireCalendrier);
  InstallerLecteurLum("LUM_RELATIONCLASSEMEF.DBF", LireRelationClasseMef);
}

}  // namespace korvale
