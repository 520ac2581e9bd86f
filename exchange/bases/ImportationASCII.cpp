/*
 * Supplies what the text importers share: turning a name in a line into a record number, declaring
 * their fields, bracketing a run, and creating an importer by name. TrouverOuCreer is the centre:
 * it picks a row of RESOLVEURS, checks and cuts the inputs, looks the record up, and creates and
 * counts it when missing. Rows mostly work through the current record of their domain table, so a
 * search or creation is followed at once by reading that position. Two rows go through hooks
 * instead, which InstallerModelesImportASCII must fill before they can resolve anything.
 */
#include "exchange/bases/ImportationASCII.h"

#include <cmath>

#include "domain/grades/KorBulletin.h"
#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorMaquetteReleve.h"
#include "domain/grades/KorNote.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorStatutEleve.h"
#include "domain/orientation/KorLieu.h"
#include "domain/orientation/internships/KorDomaineProfessionnel.h"
#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/reference/KorProfession.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorRelationGroupeClasse.h"
#include "domain/reference/KorSituation.h"
#include "domain/reference/UtilitaireTelephone.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleveNoms.h"
#include "exchange/bases/ImportExportTxt.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/reference/KorParametresBase.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/OperationsBase.h"
#include "toolkit/ui/Controls.h"

namespace korvale {

std::unique_ptr<TImportationASCII> CreerImportASCIIMatiere();
std::unique_ptr<TImportationASCII> CreerImportASCIIClasse();
std::unique_ptr<TImportationASCII> CreerImportASCIIGroupe();
std::unique_ptr<TImportationASCII> CreerImportASCIIService();
std::unique_ptr<TImportationASCII> CreerImportASCIIProfesseur();
std::unique_ptr<TImportationASCII> CreerImportASCIIPersonnel();
std::unique_ptr<TImportationASCII> CreerImportASCIIInspecteur();
std::unique_ptr<TImportationASCII> CreerImportASCIIEntreprise();
std::unique_ptr<TImportationASCII> CreerImportASCIIMaitreDeStage();
std::unique_ptr<TImportationASCII> CreerImportASCIIStagiaires();
std::unique_ptr<TImportationASCII> CreerImportASCIIEleve();
std::unique_ptr<TImportationASCII> CreerImportASCIIGroupeEleve();

// The key doubles as the default, so a text that is not a known key comes out unchanged. The
// subject resolver relies on this to pass a plain label instead of a key.
std::string TexteCleImport(const char* cle) { return TraduireCleOuDefaut(cle, cle); }

namespace {

// Cuts bytes, which are characters in the single-byte Windows-1252 texts handled here; a shorter
// text comes back whole.
std::string Couper(const std::string& texte, size_t largeur) { return texte.substr(0, largeur); }

// Whether the entries give what the resolver needs (else the default is answered).
bool PremierTexte(const TEntreesResolveur& e) { return !e.Textes[0].empty(); }
bool DeuxNombres(const TEntreesResolveur& e) { return e.Nombres[0] != 0 && e.Nombres[1] != 0; }

// The record number of the first record of `table`, in the order of key `cle`, for which
// `egal` holds (0: none).
uint32_t TrouverParcours(TTableDomaine& table, const std::function<bool()>& egal, int32_t cle = 0) {
  // The number is noted at the match, inside the walk, so the result does not depend on where the
  // table stands once the walk is over. With several matches the first in key order wins; without
  // a match the whole table is walked.
  uint32_t trouve = 0;
  table.Parcourir(
      [&] {
        if (!egal()) return false;
        trouve = table.NumeroCourant();
        return true;
      },
      cle);
  return trouve;
}

// The search is the argument, so it has run before this body reads the table's position; after a
// failed search the answer is 0 and the position is ignored.
uint32_t Courant(TTableDomaine& table, bool trouve) { return trouve ? table.NumeroCourant() : 0; }

}  // namespace

// One resolver: what it needs, how it looks up (a record number, 0 when missing), how it
// creates (the new record current in its table; without table, found again by the lookup),
// and the label its creations are counted under.
struct TResolveurASCII {
  TResolveur Nom;
  // Widths in characters, one for each text; 0 leaves the text uncut.
  uint8_t Largeurs[NOMBRE_TEXTES_RESOLVEUR];
  // Called before the texts are cut and, for a teacher, after the name is split.
  bool (*Renseigne)(const TEntreesResolveur&);
  TTableDomaine& (*Table)();
  // Receives the texts already cut to Largeurs, as Creer does, so both see the same value.
  uint32_t (*Chercher)(const TEntreesResolveur&);
  bool (*Creer)(const TEntreesResolveur&);
  const char* (*CleLibelle)(const TEntreesResolveur&);
  // What the record found or created takes from the inputs afterwards (none: nothing).
  bool (*Completer)(const TEntreesResolveur&, uint32_t numero) = nullptr;
};

namespace {

// Makes a label function out of a fixed key. A string literal cannot be a template argument, which
// is why the keys below are named arrays.
template <const char* Cle>
const char* CleFixe(const TEntreesResolveur&) {
  return Cle;
}

constexpr char kMatiere[] = "KorImportASCIIMatiere", kSousMatiere[] = "KorImportASCIISousMatiere",
               kEquivalence[] = "KorImportASCIIMatiereEquivalence", kCivilite[] = "KorImportASCIICivilite",
               kFonction[] = "KorImportASCIIFonction", kPays[] = "KorImportASCIIPays",
               kRegime[] = "KorImportASCIIRegime", kNiveau[] = "KorImportASCIINiveau",
               kProfesseur[] = "KorImportASCIIProfesseur", kClasse[] = "KorImportASCIIClasse",
               kGroupe[] = "KorImportASCIIGroupe", kRelation[] = "KorImportASCIIRelationGroupeClasse",
               kDiscipline[] = "KorImportASCIIDiscipline", kSituation[] = "KorImportASCIISituation",
               kProfession[] = "KorImportASCIIProfession", kCoefficient[] = "KorImportASCIICoefficient",
               kStatut[] = "KorImportASCIIStatut", kMEF[] = "KorImportASCIIMEF", kLieu[] = "KorImportASCIILieu",
               kEtablissement[] = "KorImportASCIIEtablissement", kActivite[] = "KorImportASCIIActivite",
               kBulletin[] = "KorImportASCIIBulletin", kMaquette[] = "KorImportASCIIMaquetteReleve",
               kEntreprise[] = "KorImportASCIIEntreprise";

// A resolver of records whose table belongs to a later unit, reached through two hooks: the
// lookup by name and the creation; without both, the default is kept.
using TCrochetChercher = TCrochetUnique<uint32_t(std::string_view)>;
using TCrochetCreer = TCrochetUnique<bool(std::string_view)>;
// The rows hold plain function pointers, which a capturing lambda cannot become, so the two hooks
// come in as template arguments. They are fetched at each call, so a hook installed after the
// table is built still takes effect. The null Table makes TrouverOuCreer run the lookup again
// after a creation.
template <TCrochetChercher TCrochetsImportASCII::*Chercher, TCrochetCreer TCrochetsImportASCII::*Creer>
TResolveurASCII ResolveurParCrochets(TResolveur nom, uint8_t largeur, const char* (*cle)(const TEntreesResolveur&)) {
  return {nom,
          {largeur, 0, 0},
          [](const TEntreesResolveur& e) {
            return PremierTexte(e) && static_cast<bool>(CrochetsImportASCII().*Chercher) &&
                   static_cast<bool>(CrochetsImportASCII().*Creer);
          },
          nullptr,
          [](const TEntreesResolveur& e) { return (CrochetsImportASCII().*Chercher)(e.Textes[0]); },
          [](const TEntreesResolveur& e) { return (CrochetsImportASCII().*Creer)(e.Textes[0]); },
          cle};
}

// A subject named by its label alone: the first subject of that label, whatever its code.
uint32_t ChercherMatiere(const TEntreesResolveur& e) {
  if (!e.Textes[0].empty()) return Courant(TableMatiere(), RechercherMatiereParLibelleEtCode(e.Textes[1], e.Textes[0]));
  return TrouverParcours(TableMatiere(),
                         [&] { return !SontLibellesDifferents(MatiereCourante().Libelle.Lire(), e.Textes[1]); });
}

// Company inputs: 0 name, 1 to 4 address lines, 5 postcode, 6 town.
enum : size_t { eNom, eAdresse1, eAdresse2, eAdresse3, eAdresse4, eCodePostal, eVille };

bool AdresseEntrepriseDonnee(const TEntreesResolveur& e) {
  return !e.Textes[eAdresse1].empty() || !e.Textes[eAdresse2].empty() || !e.Textes[eCodePostal].empty() ||
         !e.Textes[eVille].empty();
}

void EcrireAdresseEntreprise(const TEntreesResolveur& e, TArticleEntreprise& article) {
  // Each input is written even when empty, so completing an existing company clears the address
  // parts that the line leaves out.
  article.RaisonSociale.Ecrire(e.Textes[eNom]);
  article.Adresse1.Ecrire(e.Textes[eAdresse1]);
  article.Adresse2.Ecrire(e.Textes[eAdresse2]);
  article.Adresse3.Ecrire(e.Textes[eAdresse3]);
  article.Adresse4.Ecrire(e.Textes[eAdresse4]);
  article.CodePostal.Ecrire(e.Textes[eCodePostal]);
  article.Ville.Ecrire(e.Textes[eVille]);
}

uint32_t ChercherEntreprise(const TEntreesResolveur& e) {
  // A name alone goes through the name search. With an address, the inputs are laid out as a
  // record image so that the comparison is the one in ChercherEntrepriseSemblable, where another
  // town means another company.
  if (!AdresseEntrepriseDonnee(e))
    return Courant(TableEntreprise(), PositionnerEntrepriseSurRaisonSociale(e.Textes[eNom]));
  TArticleEntreprise image{};
  EcrireAdresseEntreprise(e, image);
  return ChercherEntrepriseSemblable(image);
}

// A company named with an address takes the line's name and address; the rest of the record
// (country, domain, manager) stays as it is.
bool CompleterEntreprise(const TEntreesResolveur& e, uint32_t numero) {
  // Runs after a creation too: the row creates a company with its name only, and this step adds
  // the address.
  if (!AdresseEntrepriseDonnee(e)) return true;
  return TableEntreprise().SurReference(numero, [&] {
    TArticleEntreprise article = EntrepriseCourante();
    EcrireAdresseEntreprise(e, article);
    return ModifierEntrepriseSurModele(article);
  });
}

// Indexed by TResolveur, so a row's place must equal its enumerator's value. The lambdas capture
// nothing, as the function pointers require.
const TResolveurASCII RESOLVEURS[] = {
    {rMatiere, {16, 30, 0}, [](const TEntreesResolveur& e) { return !e.Textes[1].empty(); }, TableMatiere,
     ChercherMatiere,
     [](const TEntreesResolveur& e) {
       // A subject without a code takes its label as code, in capitals and cut to the width of the
       // code: Sciences physiques becomes SCIENCES PHYSIQU. A given code is put in capitals too.
       const std::string code = Couper(TMethodesChaine::EnMajuscules(e.Textes[0].empty() ? e.Textes[1] : e.Textes[0]), 16);
       return CreerMatiere(e.Textes[1], code, 0, false, 0xFFFF);
     },
     [](const TEntreesResolveur& e) { return e.Textes[0].empty() ? kMatiere : "mati\xE8re(s)"; }},
    {rSousMatiere, {20, 0, 0}, [](const TEntreesResolveur& e) { return e.Nombres[0] != 0 && !e.Textes[0].empty(); },
     TableSousMatiere,
     [](const TEntreesResolveur& e) { return Courant(TableSousMatiere(), RechercherSousMatiere(e.Nombres[0], e.Textes[0])); },
     [](const TEntreesResolveur& e) { return CreerSousMatiere(e.Nombres[0], e.Textes[0]); }, CleFixe<kSousMatiere>},
    // Subject families are keyed by their code: the equivalence text is the code and the label.
    {rEquivalenceMatiere, {30, 50, 0}, PremierTexte, TableMetaMatiere,
     [](const TEntreesResolveur& e) { return Courant(TableMetaMatiere(), PositionnerMetaMatiereSurCode(e.Textes[0])); },
     [](const TEntreesResolveur& e) { return CreerMetaMatiere(e.Textes[0], e.Textes[1], 1); }, CleFixe<kEquivalence>},
    {rCivilite, {20, 0, 0}, PremierTexte, TableCivilite,
     [](const TEntreesResolveur& e) { return Courant(TableCivilite(), RechercherCivilite(e.Textes[0])); },
     [](const TEntreesResolveur& e) { return CreerCivilite(e.Textes[0]); }, CleFixe<kCivilite>},
    {rFonction, {30, 0, 0}, PremierTexte, TableFonction,
     [](const TEntreesResolveur& e) { return Courant(TableFonction(), RechercherFonction(e.Textes[0], e.Octet)); },
     [](const TEntreesResolveur& e) { return CreerFonction(e.Textes[0], e.Octet); }, CleFixe<kFonction>},
    {rPays, {30, 30, 3}, [](const TEntreesResolveur& e) { return !e.Textes[0].empty() || !e.Textes[1].empty(); },
     TablePays,
     [](const TEntreesResolveur& e) {
       // The label comes first; the nationality is tried only when the label is empty or unknown.
       if (!e.Textes[0].empty() && PositionnerPaysSurLibelle(e.Textes[0])) return TablePays().NumeroCourant();
       return Courant(TablePays(), !e.Textes[1].empty() && PositionnerPaysSurNationalite(e.Textes[1]));
     },
     [](const TEntreesResolveur& e) { return CreerPays(e.Textes[2], e.Textes[0], e.Textes[1]); }, CleFixe<kPays>},
    {rRegime, {50, 0, 0}, PremierTexte, TableRegimeEleve,
     [](const TEntreesResolveur& e) { return Courant(TableRegimeEleve(), RechercherRegimeEleveParLibelle(e.Textes[0])); },
     [](const TEntreesResolveur& e) {
       return CreerRegimeEleve(e.Textes[0], 0, e.Textes[0] == TraduireCleOuDefaut("KorRegimeEleveInterne", "Interne"));
     },
     CleFixe<kRegime>},
    {rNiveau, {10, 0, 0}, PremierTexte, TableNiveau,
     [](const TEntreesResolveur& e) { return Courant(TableNiveau(), PositionnerNiveauSurNom(e.Textes[0])); },
     [](const TEntreesResolveur& e) { return CreerNiveau(e.Textes[0], 1); }, CleFixe<kNiveau>},
    // Texts: civility, name (30), first name (16), split from the teacher text by the engine.
    {rProfesseur, {20, 30, 16}, [](const TEntreesResolveur& e) { return !e.Textes[1].empty(); }, TableProfesseur,
     [](const TEntreesResolveur& e) { return Courant(TableProfesseur(), RechercherProfesseurParNom(e.Textes[1], e.Textes[2])); },
     [](const TEntreesResolveur& e) { return CreerProfesseur(e.Textes[1], e.Textes[2]); }, CleFixe<kProfesseur>},
    {rClasse, {30, 0, 0}, PremierTexte, TableClasse,
     [](const TEntreesResolveur& e) { return Courant(TableClasse(), PositionnerClasseSurNom(e.Textes[0])); },
     [](const TEntreesResolveur& e) { return CreerClasse(e.Textes[0]); }, CleFixe<kClasse>},
    {rGroupe, {16, 0, 0}, PremierTexte, TableGroupe,
     [](const TEntreesResolveur& e) { return Courant(TableGroupe(), PositionnerGroupeSurNom(e.Textes[0])); },
     [](const TEntreesResolveur& e) { return CreerGroupe(e.Textes[0]); }, CleFixe<kGroupe>},
    // Numbers: class, group.
    {rRelationGroupeClasse, {0, 0, 0}, DeuxNombres, TableRelationGroupeClasse,
     [](const TEntreesResolveur& e) {
       return TrouverParcours(TableRelationGroupeClasse(), [&] {
         return RelationGroupeClasseCourante().Classe == e.Nombres[0] && RelationGroupeClasseCourante().Groupe == e.Nombres[1];
       });
     },
     [](const TEntreesResolveur& e) { return CreerRelationGroupeClasse(e.Nombres[0], e.Nombres[1]); }, CleFixe<kRelation>},
    {rDiscipline, {8, 15, 0}, PremierTexte, TableDiscipline,
     [](const TEntreesResolveur& e) { return Courant(TableDiscipline(), RechercherDisciplineParCode(e.Textes[0])); },
     [](const TEntreesResolveur& e) { return CreerDiscipline(e.Textes[0], e.Textes[1]); }, CleFixe<kDiscipline>},
    {rSituation, {40, 0, 0}, PremierTexte, TableSituation,
     [](const TEntreesResolveur& e) { return RechercherParLibelleSituation(e.Textes[0]); },
     [](const TEntreesResolveur& e) { return CreerSituation(e.Textes[0]); }, CleFixe<kSituation>},
    {rProfession, {40, 0, 0}, PremierTexte, TableProfession,
     [](const TEntreesResolveur& e) { return RechercherParLibelleProfession(e.Textes[0]); },
     [](const TEntreesResolveur& e) { return CreerProfession(e.Textes[0]); }, CleFixe<kProfession>},
    // Numbers: subject, class; the record of the standard set, no simulation, standard periods.
    {rCoefficient, {0, 0, 0}, DeuxNombres, TableCoefficient,
     [](const TEntreesResolveur& e) {
       // e.Mot is passed at creation but not compared: a coefficient already there for the subject
       // and class is returned with the value it has.
       return TrouverParcours(TableCoefficient(), [&] {
         const TArticleCoefficient& c = CoefficientCourant();
         return c.Matiere == e.Nombres[0] && c.Classe == e.Nombres[1] && c.Simulation == 0 && c.Jeu == 0;
       });
     },
     [](const TEntreesResolveur& e) { return CreerCoefficient(e.Nombres[0], 0, 0, 1, e.Mot, e.Nombres[1]); },
     CleFixe<kCoefficient>},
    {rStatut, {40, 0, 0}, PremierTexte, TableStatutEleve,
     [](const TEntreesResolveur& e) { return Courant(TableStatutEleve(), PositionnerStatutEleveSurLibelle(e.Textes[0])); },
     [](const TEntreesResolveur& e) { return CreerStatutEleve(e.Textes[0]); }, CleFixe<kStatut>},
    {rMEF, {40, 0, 0}, PremierTexte, TableMEF,
     [](const TEntreesResolveur& e) {
       // Case is ignored, so two spellings that differ only by capitals lead to the same record.
       return TrouverParcours(TableMEF(), [&] { return ComparerTextesSansCasse(MEFCourant().Libelle.Lire(), e.Textes[0]) == 0; });
     },
     [](const TEntreesResolveur& e) { return CreerMEF("", "", e.Textes[0]); }, CleFixe<kMEF>},
    {rLieu, {30, 0, 0}, PremierTexte, TableLieu,
     [](const TEntreesResolveur& e) { return Courant(TableLieu(), RechercherLieuParNom(e.Textes[0])); },
     [](const TEntreesResolveur& e) { return CreerLieu(0, 0, e.Textes[0]); }, CleFixe<kLieu>},
    {rEtablissement, {30, 0, 0}, PremierTexte, TableEtablissement,
     [](const TEntreesResolveur& e) {
       return TrouverParcours(TableEtablissement(),
                              [&] { return ComparerTextesSansCasse(EtablissementCourant().Nom.Lire(), e.Textes[0]) == 0; });
     },
     [](const TEntreesResolveur& e) { return CreerEtablissement("", "", e.Textes[0], ""); }, CleFixe<kEtablissement>},
    {rActivite, {45, 0, 0}, PremierTexte, TableDomaineProfessionnel,
     [](const TEntreesResolveur& e) {
       return Courant(TableDomaineProfessionnel(), RechercherDomaineProfessionnelParLibelle(e.Textes[0]));
     },
     [](const TEntreesResolveur& e) { return CreerDomaineProfessionnel(e.Textes[0]); }, CleFixe<kActivite>},
    ResolveurParCrochets<&TCrochetsImportASCII::ChercherModeleBulletin, &TCrochetsImportASCII::CreerModeleBulletin>(
        rModeleBulletin, 20, CleFixe<kBulletin>),
    ResolveurParCrochets<&TCrochetsImportASCII::ChercherMaquetteReleve, &TCrochetsImportASCII::CreerMaquetteReleve>(
        rMaquetteReleve, 16, CleFixe<kMaquette>),
    {rEntreprise, {50, 32, 32, 32, 32, 10, 30}, PremierTexte, TableEntreprise, ChercherEntreprise,
     [](const TEntreesResolveur& e) { return CreerEntreprise(e.Textes[eNom]); }, CleFixe<kEntreprise>,
     CompleterEntreprise},
};
// Checks the number of rows, not their order: a row added in the middle needs its enumerator at
// the same rank.
static_assert(std::size(RESOLVEURS) == NombreResolveurs);

}  // namespace

// The key comes back untranslated, chosen for empty inputs: for rMatiere that is the key of a
// subject without a code.
const char* CleLibelleResolveur(TResolveur resolveur) { return RESOLVEURS[resolveur].CleLibelle({}); }

// Fills the slots that EcrireAdresseEntreprise writes from, so an image can be turned into inputs
// and back. Both must change together.
TEntreesResolveur EntreesEntreprise(const TArticleEntreprise& image) {
  TEntreesResolveur e;
  e.Textes[eNom] = image.RaisonSociale.Lire();
  e.Textes[eAdresse1] = image.Adresse1.Lire();
  e.Textes[eAdresse2] = image.Adresse2.Lire();
  e.Textes[eAdresse3] = image.Adresse3.Lire();
  e.Textes[eAdresse4] = image.Adresse4.Lire();
  e.Textes[eCodePostal] = image.CodePostal.Lire();
  e.Textes[eVille] = image.Ville.Lire();
  return e;
}

void InstallerModelesImportASCII() {
  constexpr const char* unite = "ImportationASCII";
  TCrochetsImportASCII& c = CrochetsImportASCII();
  c.ChercherModeleBulletin.Installer(unite, [](std::string_view nom) -> uint32_t {
    return TableBulletin().Xi() != nullptr && RechercherBulletinParNom(nom) ? TableBulletin().NumeroCourant() : 0;
  });
  c.CreerModeleBulletin.Installer(unite, [](std::string_view nom) { return CreerBulletin(nom); });
  c.ChercherMaquetteReleve.Installer(unite, [](std::string_view nom) -> uint32_t {
    if (TableMaquetteReleve().Xi() == nullptr) return 0;
    uint32_t trouvee = 0;
    TTableDomaine::TPosition position(TableMaquetteReleve());
    ParcourirMaquettesReleve([&] {
      if (DonnerLibelleMaquetteReleve() == nom) trouvee = TableMaquetteReleve().NumeroCourant();
      // Answering true at the first match stops the walk, so the first of several equal labels is
      // kept.
      return trouvee != 0;
    });
    return trouvee;
  });
  c.CreerMaquetteReleve.Installer(unite, [](std::string_view nom) { return CreerMaquetteReleve(nom); });
  // The class's record of the period slot selected in the session.
  c.DonnerBulletinPeriodeClasse.Installer(unite, [](uint32_t classe) -> uint32_t {
    uint32_t bulletin = 0;
    // The comma expression stores the result and then answers true for the callback. bulletin
    // stays 0 when the callback does not run.
    if (TableClasse().Xi() != nullptr)
      TableClasse().SurReference(classe, [&] { return bulletin = DonnerBulletinPeriodeDeClasseCourante(PeriodeSelectionnee()), true; });
    return bulletin;
  });
  c.ModifierBulletinPeriodeClasse.Installer(unite, [](uint32_t classe, uint32_t modele) {
    // The order matters: the search sets the current record that the modification then writes to.
    // A class without a record for the selected period answers false and changes nothing.
    return TableRelationPeriodeClasse().Xi() != nullptr && RechercherRelationPeriodeClasse(classe, PeriodeSelectionnee()) &&
           ModifierBulletinRelationPeriodeClasse(modele);
  });
}

uint32_t ChercherEntrepriseSemblable(const TArticleEntreprise& image) {
  constexpr int32_t CLE_RAISON_SOCIALE = 3;
  return TrouverParcours(
      TableEntreprise(),
      [&] {
        const TArticleEntreprise& e = EntrepriseCourante();
        return !SontLibellesDifferents(e.RaisonSociale.Lire(), image.RaisonSociale.Lire()) &&
               !SontLibellesDifferents(e.CodePostal.Lire(), image.CodePostal.Lire()) &&
               !SontLibellesDifferents(e.Ville.Lire(), image.Ville.Lire()) &&
               !SontLibellesDifferents(e.Adresse1.Lire(), image.Adresse1.Lire()) &&
               !SontLibellesDifferents(e.Adresse2.Lire(), image.Adresse2.Lire());
      },
      CLE_RAISON_SOCIALE);
}

// Splits at spaces: one word is the name, two are name and first name, three or more begin with
// the civility. Mme X Y Z gives Mme, X and Y Z, while X Y gives no civility. An empty or blank
// text leaves the three outputs empty.
void DecomposerNomProfesseur(const std::string& texte, std::string& civilite, std::string& nom, std::string& prenom) {
  civilite.clear();
  nom.clear();
  prenom.clear();
  std::vector<std::string> mots;
  size_t i = 0;
  while (i < texte.size()) {
    while (i < texte.size() && texte[i] == ' ') ++i;
    const size_t debut = i;
    while (i < texte.size() && texte[i] != ' ') ++i;
    if (i > debut) mots.push_back(texte.substr(debut, i - debut));
  }
  if (mots.empty()) return;
  size_t premier = 0;
  if (mots.size() >= 3) civilite = mots[premier++];
  nom = mots[premier++];
  for (; premier < mots.size(); ++premier) prenom += (prenom.empty() ? "" : " ") + mots[premier];
}

// Resolves the inputs to a record number, or answers defaut when they are insufficient, when the
// run is a simulation or when the creation fails. entrees is a copy, so cutting and splitting its
// texts does not touch the caller's. cree turns true only for a record made by this very call.
uint32_t TImportationASCII::TrouverOuCreer(TResolveur resolveur, TEntreesResolveur entrees, uint32_t defaut, bool* cree) {
  if (cree != nullptr) *cree = false;
  const TResolveurASCII& r = RESOLVEURS[resolveur];
  std::string civilite;
  if (resolveur == rProfesseur) {
    // A teacher comes in as one text in slot 0; afterwards slot 0 holds the civility and slots 1
    // and 2 the name and first name, as the row expects.
    const std::string texte = entrees.Textes[0];
    DecomposerNomProfesseur(texte, civilite, entrees.Textes[1], entrees.Textes[2]);
    entrees.Textes[0] = civilite;
  }
  if (!r.Renseigne(entrees)) return defaut;
  // Cut before the lookup, so that a value longer than its field finds the record an earlier line
  // created from it: a class name of 35 characters is both sought and stored as 30.
  for (size_t i = 0; i < NOMBRE_TEXTES_RESOLVEUR; ++i)
    if (r.Largeurs[i] > 0) entrees.Textes[i] = Couper(entrees.Textes[i], r.Largeurs[i]);
  // A simulation neither searches nor creates, so even a name that exists gets the default.
  if (EnSimulation) return defaut;
  if (const uint32_t trouve = r.Chercher(entrees); trouve != 0) {
    if (r.Completer != nullptr) r.Completer(entrees, trouve);
    return trouve;
  }
  if (!r.Creer(entrees)) return defaut;
  const uint32_t numero = r.Table != nullptr ? r.Table().NumeroCourant() : r.Chercher(entrees);
  if (numero == 0) return defaut;
  CompterCreation(TexteCleImport(r.CleLibelle(entrees)), 1);
  if (cree != nullptr) *cree = true;
  if (r.Completer != nullptr) r.Completer(entrees, numero);
  // Only a teacher just created takes the civility of the text; one found keeps its own. The inner
  // call may itself create the civility, and its fallback is the one the record already has. The
  // new teacher must still be current for the change to reach it.
  if (resolveur == rProfesseur && !entrees.Textes[0].empty())
    ModifierCiviliteProfesseur(TrouverOuCreer(rCivilite, {{entrees.Textes[0]}}, ProfesseurCourant().Civilite));
  return numero;
}

// --- Run bracket and mapping ---

void TImportationASCII::AvantImport() {
  // A simulation opens nothing, and crochetOuvert_ then tells ApresImport that there is nothing to
  // close.
  if (EnSimulation) return;
  CommencerModificationBase(0, 0, 2);
  crochetOuvert_ = true;
  EmpilerPositionsBase();
}

void TImportationASCII::ApresImport() {
  if (!crochetOuvert_) return;
  // Cleared first, so a second call does nothing. The positions are then restored before the
  // modification ends, the reverse of the order in AvantImport.
  crochetOuvert_ = false;
  DepilerPositionsBase();
  TerminerModificationBase(false);
}

void TImportationASCII::InitialiserCorrespondance(TCorrespondanceImport& correspondance, TSourceImport& source) {
  auto* texte = dynamic_cast<TSourceImportTxt*>(&source);
  if (texte == nullptr) return;
  // Pairs by position, column "1" with field 0, up to the shorter of the two lists. The columns
  // must have been named by DefinirColonnes, or none is paired.
  for (int32_t i = 0; i < NombreChamps() && i < texte->NombreColonnes(); ++i)
    correspondance.Associer(texte->NomColonne(i), Champ(i));
}

// --- Shared field kinds ---

namespace {
std::vector<std::pair<std::string, int32_t>> Libelles(int32_t nombre, std::string (*libelle)(int32_t)) {
  std::vector<std::pair<std::string, int32_t>> valeurs;
  // Each label's value is its rank, which is also the argument that produced it.
  for (int32_t i = 0; i < nombre; ++i) valeurs.emplace_back(libelle(i), i);
  return valeurs;
}
}  // namespace

TChampEnumString* TImportationASCII::AjouterChampTypeDecoupage(const std::string& nom, bool obligatoire,
                                                               const std::string& titre, const std::string& libelle) {
  auto valeurs = Libelles(5, [](int32_t i) {
    std::string texte;
    DonnerLibelleTypeDecoupage(static_cast<uint8_t>(i), texte);
    return texte;
  });
  // Copied out before valeurs is moved into the new field.
  const std::string defaut = valeurs.front().first;
  return AjouterEnumere(nom, obligatoire, titre, libelle, std::move(valeurs), defaut);
}

TChampEnumString* TImportationASCII::AjouterChampSexe(const std::string& nom, bool obligatoire, const std::string& titre,
                                                      const std::string& libelle) {
  // M and G both stand for 0 and F for 1; the default is M.
  return AjouterEnumere(nom, obligatoire, titre, libelle, {{"F", 1}, {"M", 0}, {"G", 0}}, "M");
}

TChampEnumString* TImportationASCII::AjouterChampNiveauB2I(const std::string& nom, bool obligatoire,
                                                           const std::string& titre, const std::string& libelle) {
  auto valeurs = Libelles(4, [](int32_t i) { return DonnerLibelleNiveauB2I(static_cast<uint8_t>(i)); });
  const std::string defaut = valeurs.front().first;
  return AjouterEnumere(nom, obligatoire, titre, libelle, std::move(valeurs), defaut);
}

TChampEnumString* TImportationASCII::AjouterChampNiveauASSR(const std::string& nom, bool obligatoire,
                                                            const std::string& titre, const std::string& libelle) {
  auto valeurs = Libelles(4, [](int32_t i) { return DonnerLibelleNiveauASSR(static_cast<uint8_t>(i)); });
  const std::string defaut = valeurs.front().first;
  return AjouterEnumere(nom, obligatoire, titre, libelle, std::move(valeurs), defaut);
}

TChampStringDouble* TImportationASCII::AjouterChampCoefficient(const std::string& nom, bool obligatoire,
                                                               const std::string& titre, const std::string& libelle) {
  // The default is the real form of 0xFFFE, the same code DonnerCoefficient answers for a value it
  // cannot hold.
  return AjouterReel(nom, obligatoire, titre, libelle, NoteVersReel(0xFFFE));
}

// Packs the whole part into the high byte and the hundredths into the low one: 1.5 gives 1 * 256 +
// 50 = 306. The largest two-decimal value, 255.99, gives 65379, which stays clear of 0xFFFE.
uint16_t TImportationASCII::DonnerCoefficient(const std::string& nom) const {
  const double valeur = ValeurReel(nom);
  // Written as a negation so that a NaN is refused as well; 256 and above would overflow the high
  // byte.
  if (!(valeur >= 0) || valeur >= 256) return 0xFFFE;
  const double entier = std::trunc(valeur);
  // The 0.01 makes up for binary rounding: 1.15 leaves 14.999... hundredths, which would be cut to
  // 14 without it and gives 15 with it.
  const int32_t centiemes = static_cast<int32_t>(std::trunc((valeur - entier) * 100 + 0.01));
  return static_cast<uint16_t>(static_cast<int32_t>(entier) * 256 + std::min(centiemes, 255));
}

// --- Fields from a table ---

void TImportationASCII::DeclarerChampsDecrits(std::span<const TDescriptionChampASCII> champs, uint8_t variante) {
  // Base parameters and today's date are read while the fields are declared, so a change of base
  // calls for a new declaration.
  const bool avecENT = ParametresBase().AvecENT != 0;
  for (const TDescriptionChampASCII& d : champs) {
    // One bit for each variant: variant 2 tests mask 4. Fields marked SiIdentifiantsENT also need
    // the base's AvecENT.
    if ((d.Variantes & (1u << variante)) == 0 || (d.SiIdentifiantsENT && !avecENT)) continue;
    // The alternative label serves variants other than 0, and only where the description gives
    // one.
    const std::string libelle =
        TexteCleImport(variante != 0 && d.CleLibelleAutres != nullptr ? d.CleLibelleAutres : d.CleLibelle);
    const std::string titre = d.CleTitre != nullptr ? TexteCleImport(d.CleTitre) : std::string();
    switch (d.Genre) {
      case TGenreChampASCII::Chaine: AjouterChaine(d.Nom, d.Obligatoire, titre, libelle, d.Longueur, true); break;
      case TGenreChampASCII::Liste: AjouterListe(d.Nom, d.Obligatoire, titre, libelle, d.Longueur); break;
      case TGenreChampASCII::Telephone: AjouterTelephone(d.Nom, d.Obligatoire, titre, libelle, d.Longueur, true); break;
      case TGenreChampASCII::Date: AjouterDate(d.Nom, d.Obligatoire, titre, libelle, 0, -1, -1); break;
      case TGenreChampASCII::DatePassee:
        AjouterDate(d.Nom, d.Obligatoire, titre, libelle, 0, -1, JourEntier(MaintenantCalendrier()));
        break;
      case TGenreChampASCII::DateDebutAnnee:
        AjouterDate(d.Nom, d.Obligatoire, titre, libelle, ParametresBase().DebutAnneeScolaire, -1, -1);
        break;
      case TGenreChampASCII::DateFinAnnee:
        AjouterDate(d.Nom, d.Obligatoire, titre, libelle, ParametresBase().FinAnneeScolaire, -1, -1);
        break;
      case TGenreChampASCII::Booleen: AjouterBooleen(d.Nom, d.Obligatoire, titre, libelle, false); break;
      case TGenreChampASCII::Identifiant: AjouterIdentifiant(d.Nom, d.Obligatoire, titre, libelle); break;
      case TGenreChampASCII::MotDePasse: AjouterMotDePasse(d.Nom, d.Obligatoire, titre, libelle); break;
      case TGenreChampASCII::Multi:
        // The widths 8 and 15 given here match the code and label widths of the rDiscipline row
        // and should change with them.
        AjouterMulti(d.Nom, titre, libelle, ',', {TexteCleImport("KorConstCode"), TexteCleImport("KorImportExportLibelleStd")},
                     {8, 15});
        break;
      case TGenreChampASCII::Ensemble: {
        std::vector<std::string> membres;
        std::string liste = d.Membres != nullptr ? d.Membres : "";
        // The condition lets debut equal the size, and a missing comma is brought back to the
        // size, so the last member is taken and debut then passes the end. "A,B" gives A with
        // debut at 2, then B with debut at 4, and stops. Empty members are skipped.
        for (size_t debut = 0; debut <= liste.size();) {
          const size_t virgule = std::min(liste.find(',', debut), liste.size());
          if (virgule > debut) membres.push_back(liste.substr(debut, virgule - debut));
          debut = virgule + 1;
        }
        AjouterEnsemble(d.Nom, libelle, membres, false);
        break;
      }
      case TGenreChampASCII::TypeDecoupage: AjouterChampTypeDecoupage(d.Nom, d.Obligatoire, titre, libelle); break;
      case TGenreChampASCII::Coefficient: AjouterChampCoefficient(d.Nom, d.Obligatoire, titre, libelle); break;
      case TGenreChampASCII::Sexe: AjouterChampSexe(d.Nom, d.Obligatoire, titre, libelle); break;
      case TGenreChampASCII::NiveauB2I: AjouterChampNiveauB2I(d.Nom, d.Obligatoire, titre, libelle); break;
      case TGenreChampASCII::NiveauASSR: AjouterChampNiveauASSR(d.Nom, d.Obligatoire, titre, libelle); break;
    }
  }
}

// --- The importer classes ---

namespace {
// CreerImportASCII looks a class up by its name in this table; an importer absent from it cannot
// be created by name.
const TClasseImportASCII CLASSES_IMPORT_ASCII[] = {
    {"TImportASCIIMatiere", CreerImportASCIIMatiere},       {"TImportASCIIClasse", CreerImportASCIIClasse},
    {"TImportASCIIGroupe", CreerImportASCIIGroupe},         {"TImportASCIIService", CreerImportASCIIService},
    {"TImportASCIIProfesseur", CreerImportASCIIProfesseur},
    {"TImportASCIIPersonnel", CreerImportASCIIPersonnel},   {"TImportASCIIInspecteur", CreerImportASCIIInspecteur},
    {"TImportASCIIEntreprise", CreerImportASCIIEntreprise}, {"TImportASCIIMaitreDeStage", CreerImportASCIIMaitreDeStage},
    {"TImportASCIIStagiaires", CreerImportASCIIStagiaires}, {"TImportASCIIEleve", CreerImportASCIIEleve},
    {"TImportASCIIGroupeEleve", CreerImportASCIIGroupeEleve},
};
}  // namespace

std::span<const TClasseImportASCII> ClassesImportASCII() { return CLASSES_IMPORT_ASCII; }

std::unique_ptr<TImportationASCII> CreerImportASCII(std::string_view nom) {
  // Case is ignored in the name. An unknown name gives a null pointer, which the caller must test.
  for (const TClasseImportASCII& c : CLASSES_IMPORT_ASCII)
    if (ComparerTextesSansCasse(c.Nom, nom) == 0) return c.Creer();
  return nullptr;
}

// --- Layout helpers ---

void PlacerApresLibelle(TControl& controle, const TControl* libelle, int32_t ecart) {
  // A label at 10 of width 80 with a gap of 5 puts the control at 95; without a label the gap is
  // counted from 0.
  controle.SetLeft(libelle != nullptr ? libelle->Left() + libelle->Width() + ecart : ecart);
}

// Uses the control's current width, so the width must be set first. With the reference at 300, a
// width of 75 and a margin of 8, the control goes to 217. Without a reference the edge is the
// parent's client width, and without a parent it is 0.
void AlignerADroite(TControl& controle, const TControl* reference, int32_t marge) {
  int32_t bord = 0;
  if (reference != nullptr)
    bord = reference->Left();
  else if (controle.Parent() != nullptr)
    bord = controle.Parent()->ClientWidth();
  controle.SetLeft(bord - controle.Width() - marge);
}

}  // namespace korvale
