/*
 * Carries the records of an imported SCONET file into the school's own tables, one record at a
 * time. A static table maps each file class to a target, and TransfererDansBase sends the record
 * to the method for that target, which looks for a matching row and then updates it, creates one,
 * queues it for matching or reports failure. Records depend on one another through
 * NumeroArticleTableXi: a transferred record keeps the row it became, and later records follow
 * their links to read it, so nomenclatures have to go before students, and students before their
 * classes, options and guardians. The methods also share the current position of the domain
 * tables: a successful lookup leaves the table on its row, and the next call reads or changes that
 * row. Because helpers move these positions, rows are often read again just before a write.
 */
#include "exchange/national/ArticlesSconetKOR.h"

#include <cmath>
#include <map>
#include <memory>

#include "database/xi/Xi.h"
#include "domain/orders/OrdresKor_RelationProfessionSituation.h"
#include "domain/orientation/KorDepartement.h"
#include "domain/orientation/KorLieu.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorCorrespondance.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "domain/reference/KorPays.h"
#include "domain/structure/KorClasse.h"
#include "exchange/bases/CorrespondanceEleves.h"
#include "exchange/bases/ChangementsClasse.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveIdentification.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorResponsableOperations.h"
#include "domain/structure/KorMatiere.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/national/BaseDbXMLSconetKOR.h"
#include "foundation/objects/Exception.h"
#include "foundation/system/MethodesChaine.h"
#include "users/Login.h"
#include "users/MotDePasse.h"

namespace korvale {

// Rows that stop early take the defaults of the structure for the remaining members. A null code
// name means that the class has no code to store, as for NomencMotifSortie.
const std::vector<TMembreSconetKOR>& MembresSconetKOR() {
  using C = TCibleSconetKOR;
  using N = TNomenclatureNationale;
  // Static storage keeps the rows alive for the whole run, so a reference handed out by
  // MembreSconetKOR does not dangle.
  static const std::vector<TMembreSconetKOR> membres = {
      {"NomencLienParente", C::Nomenclature, N::LienParente, "CodeParente", true},
      {"NomencProfession", C::Nomenclature, N::Profession, "CodeProfession"},
      {"NomencSituationEmploi", C::Nomenclature, N::Situation, "CodeSituation"},
      {"NomencProvenance", C::Nomenclature, N::Provenance, "CodeProvenance"},
      {"NomencMotifSortie", C::Nomenclature, N::MotifDeSortie},
      {"NomencStatutEleve", C::Nomenclature, N::StatutEleve, "CodeStatut"},
      {"NomencRegime", C::Nomenclature, N::RegimeEleve, "CodeRegime"},
      {"NomencMatiere", C::Matiere, {}, "CodeMatiere", false, 0},
      {"NomencMEF", C::MEF, {}, "CodeMEF", false, 0},
      {"NomencProgramme", C::Programme, {}, nullptr, false, 0},
      {"NomencPCSSituation", C::ProfessionSituation, {}, nullptr, false, 0},
      {"GeoPaysNationalite", C::Pays, {}, "CodePays"},
      {"GeoCommune", C::Commune, {}, "CodeCommuneInsee"},
      {"GeoDepartement", C::Progression},
      {"CommunUAJ", C::Etablissement},
      {"StructDivision", C::Division},
      {"StructGroupe", C::Groupe, {}, nullptr, false, 2},
      {"EleveEleve", C::Eleve},
      {"EleveStructures", C::StructureEleve},
      {"EleveOptionEleve", C::OptionEleve},
      {"EleveScolariteAnDernier", C::ScolariteAnDernier},
      {"RespResponsableEleve", C::LienResponsable},
  };
  return membres;
}

// A linear search by exact class name. An unlisted class gets a neutral row with target Aucune and
// gauge 0, so its records are skipped without an error and without moving the progress bar.
const TMembreSconetKOR& MembreSconetKOR(const std::string& classe) {
  static const TMembreSconetKOR aucun{"", TCibleSconetKOR::Aucune, {}, nullptr, false, 0};
  for (const TMembreSconetKOR& m : MembresSconetKOR())
    if (classe == m.Classe) return m;
  return aucun;
}

// The target is looked up once, when the record is built, so the transfer itself does no search by
// name.
TArticleDbSconetKOR::TArticleDbSconetKOR(const TClasseArticleSconet& classe)
    : TArticleDbSconet(classe), Membre(MembreSconetKOR(classe.Description.Nom)) {}

// Returns null on success and an error status on failure. Aucune and Progression write nothing and
// succeed; a GeoDepartement record is used later, through the links of the students born there.
TErreurStatut* TArticleDbSconetKOR::TransfererDansBase() {
  TErreurStatut* statut = nullptr;
  switch (Membre.Cible) {
    case TCibleSconetKOR::Aucune:
    case TCibleSconetKOR::Progression: break;
    case TCibleSconetKOR::Nomenclature: statut = TransfererNomenclature(); break;
    case TCibleSconetKOR::Matiere: statut = TransfererMatiere(); break;
    case TCibleSconetKOR::MEF: statut = TransfererMEF(); break;
    case TCibleSconetKOR::Programme: statut = TransfererProgramme(); break;
    case TCibleSconetKOR::ProfessionSituation: statut = TransfererProfessionSituation(); break;
    case TCibleSconetKOR::Pays: statut = TransfererPays(); break;
    case TCibleSconetKOR::Commune: statut = TransfererCommune(); break;
    case TCibleSconetKOR::Etablissement: statut = TransfererEtablissement(); break;
    case TCibleSconetKOR::Division: statut = TransfererStructure(false); break;
    case TCibleSconetKOR::Groupe: statut = TransfererStructure(true); break;
    case TCibleSconetKOR::Eleve: statut = TransfererEleve(); break;
    case TCibleSconetKOR::StructureEleve: statut = TransfererStructureEleve(); break;
    case TCibleSconetKOR::OptionEleve: statut = TransfererOptionEleve(); break;
    case TCibleSconetKOR::ScolariteAnDernier: statut = TransfererScolariteAnDernier(); break;
    case TCibleSconetKOR::LienResponsable: statut = TransfererLienResponsable(); break;
  }
  // The gauge moves after the transfer whatever its result, so failed rows count too. A
  // StructGroupe record advances it twice, and a class with gauge 0 not at all.
  if (Base)
    for (uint8_t i = 0; i < Membre.Jauge; ++i) Base->AvancerProgression();
  return statut;
}

// Joins the non-empty field texts with single spaces to identify the record in an error status.
// Fields are numbered from 1, hence the loop bounds.
std::string TArticleDbSconetKOR::Texte() const {
  std::string texte;
  for (int32_t champ = 1; champ <= int32_t(ClasseSconet().Description.Champs.size()); ++champ) {
    const std::string valeur = DonnerTexteChamp(champ);
    if (valeur.empty()) continue;
    if (!texte.empty()) texte += " ";
    texte += valeur;
  }
  return texte;
}

// Gives 0 both when the link is absent and when the linked record has not been transferred, so
// callers treat the two cases alike.
uint32_t TArticleDbSconetKOR::Lie(const char* propriete) const {
  const TArticleDbXML* lien = Valeur(propriete).Lien;
  return lien ? lien->NumeroArticleTableXi : 0;
}

// Finds or creates the entry by its label, then refreshes its short label and code. An empty label
// fails before any lookup, since the label is what the entry is found by.
TErreurStatut* TArticleDbSconetKOR::TransfererNomenclature() {
  const std::string libelle = Txt("LibelleLong"), court = Txt("LibelleCourt").substr(0, 10);
  const std::string code = Membre.Code ? Txt(Membre.Code) : std::string();
  const uint32_t numero = libelle.empty() ? 0 : TrouverOuCreerNomenclature(Membre.Nomenclature, libelle, court, code);
  if (numero == 0) return ErreurTransfert(Texte());
  NumeroArticleTableXi = numero;
  const TNomenclatureNationaleDecrite& n = NomenclatureNationale(Membre.Nomenclature);
  // These modifiers receive no row number and so depend on the position left by
  // TrouverOuCreerNomenclature; nothing that moves that table may come between. Among the listed
  // classes only NomencLienParente asks for the short label to be rewritten.
  if (Membre.Court && n.ModifierCourt) n.ModifierCourt(court);
  if (Membre.Code) n.ModifierCode(code);
  return nullptr;
}

namespace {

// The subject of a file subject record, found by label and management code (a label with two
// codes is two subjects), else created; 0 without a label or when neither.
uint32_t TrouverOuCreerMatiereSconet(const TArticleDbSconet& matiere) {
  // The label and code are cut before the search as well as before the creation. Searching with
  // the full text would miss a row stored in its cut form and create it again on the next import.
  const std::string libelle = matiere.Valeur("LibelleCourt").Texte.substr(0, 30);
  const std::string code = matiere.Valeur("CodeGestion").Texte.substr(0, 16);
  if (libelle.empty()) return 0;
  // The creation is followed by a second search, which both confirms the new row and makes it the
  // current one for NumeroCourant below.
  if (!RechercherMatiereParLibelleEtCode(libelle, code) &&
      !(CreerMatiere(libelle, code, 0, false, 0xFFFF) && RechercherMatiereParLibelleEtCode(libelle, code)))
    return 0;
  return TableMatiere().NumeroCourant();
}

}  // namespace

// The management code takes part in finding the subject, whereas CodeMatiere is only stored on the
// row found, cut to 6 characters.
TErreurStatut* TArticleDbSconetKOR::TransfererMatiere() {
  const uint32_t matiere = TrouverOuCreerMatiereSconet(*this);
  if (matiere == 0) return ErreurTransfert(Texte());
  NumeroArticleTableXi = matiere;
  ModifierCodeSconetMatiere(Txt("CodeMatiere").substr(0, 6));
  return nullptr;
}

// The lookup uses the formation and speciality codes alone; the label serves for a creation, yet a
// record without one is refused even if its codes are known.
TErreurStatut* TArticleDbSconetKOR::TransfererMEF() {
  const std::string formation = Txt("Formation").substr(0, 6), specialite = Txt("Specialite").substr(0, 6),
                    libelle = Txt("LibelleEdition").substr(0, 40);
  if (libelle.empty()) return ErreurTransfert(Texte());
  // An MEF neither found nor made stays unlinked: the students then have none.
  if (!RechercherMEF(formation, specialite) &&
      !(CreerMEF(formation, specialite, libelle) && RechercherMEF(formation, specialite)))
    return nullptr;
  // The row number is kept before the code is written, and both use the MEF that the search above
  // made current. Students reach it later through MEFSconet.
  NumeroArticleTableXi = TableMEF().NumeroCourant();
  ModifierCodeMEF(Txt("CodeMEF").substr(0, 11));
  return nullptr;
}

// Links a subject to an MEF with an election modality. Both must already have rows, so
// NomencMatiere and NomencMEF records have to be transferred before these.
TErreurStatut* TArticleDbSconetKOR::TransfererProgramme() {
  const uint32_t matiere = Lie("Matiere"), mef = Lie("MEF");
  if (matiere == 0 || mef == 0) return ErreurTransfert(Texte());
  const std::string& lettre = Txt("CodeModaliteElection");
  // Only a one-character code is translated; an empty or longer text gives modality 0. The
  // modality belongs to the search key, so the same subject and MEF can have one row for each
  // modality.
  const uint8_t modalite = lettre.size() == 1 ? ModaliteProgrammeMEF(lettre[0]) : 0;
  if (!PositionnerProgrammeMEF(matiere, mef, modalite) &&
      !(CreerProgrammeMEF(matiere, mef, modalite) && PositionnerProgrammeMEF(matiere, mef, modalite)))
    return ErreurTransfert(Texte());
  NumeroArticleTableXi = TableProgrammeMEF().NumeroCourant();
  return nullptr;
}

// Stores the allowed pairing of a profession with an employment situation, once both nomenclature
// records have their rows.
TErreurStatut* TArticleDbSconetKOR::TransfererProfessionSituation() {
  const uint32_t profession = Lie("Profession"), situation = Lie("Situation");
  if (profession == 0 || situation == 0) return ErreurTransfert(Texte());
  // The search takes the situation first and the creation takes the profession first. Both are
  // plain uint32_t values, so swapping them would compile and pair the wrong rows.
  if (!PositionnerRelationProfessionSituation(situation, profession) &&
      !CreerRelationProfessionSituation(profession, situation))
    return ErreurTransfert(Texte());
  NumeroArticleTableXi = TableRelationProfessionSituation().NumeroCourant();
  return nullptr;
}

// The label is tried as a country name, then as a nationality. A country unknown to the base
// counts as a failed row, and only the code of a known one is updated.
TErreurStatut* TArticleDbSconetKOR::TransfererPays() {
  // The geography file names every country of the world: it creates none.
  const std::string& libelle = Txt("LibelleLong");
  if (libelle.empty() || !(PositionnerPaysSurLibelle(libelle) || PositionnerPaysSurNationalite(libelle)))
    return ErreurTransfert(Texte());
  NumeroArticleTableXi = TablePays().NumeroCourant();
  ModifierCodePays(Txt("CodePays").substr(0, 3));
  return nullptr;
}

// Updates a known place and creates none; LieuNaissanceSconet makes the places that students need.
// The name is cut to 30 characters as it is there, so both search for the same form.
TErreurStatut* TArticleDbSconetKOR::TransfererCommune() {
  const std::string nom = Txt("LibelleLong").substr(0, 30);
  if (nom.empty() || !RechercherLieuParNom(nom)) return ErreurTransfert(Texte());
  NumeroArticleTableXi = TableLieu().NumeroCourant();
  TArticleLieu lieu = LieuCourant();
  // The INSEE code goes into the CodePostal field of the place, as in LieuNaissanceSconet. The
  // whole row is copied, changed and written back so that its other fields stay.
  lieu.CodePostal.Ecrire(Txt("CodeCommuneInsee").substr(0, 5));
  ModifierLieuCourant(lieu);
  return nullptr;
}

// Updates the school's identity parameters. It has no row to link to, so NumeroArticleTableXi is
// left alone, and a value absent from the file is compared as empty text, which clears a stored
// one.
TErreurStatut* TArticleDbSconetKOR::TransfererEtablissement() {
  std::string adresse;
  // Each line adds a space even when it is empty, so four empty lines give four spaces and not an
  // empty text.
  for (const char* ligne : {"Ligne1Adresse", "Ligne2Adresse", "Ligne3Adresse", "Ligne4Adresse"}) adresse += Txt(ligne) + " ";
  const TParametresBase& p = ParametresBase();
  // One candidate parameter: its code, the file's text, the text now stored and the width it is
  // cut to.
  struct TValeur {
    uint32_t Code;
    std::string Texte;
    std::string Stocke;
    size_t Largeur;
  };
  std::vector<TValeur> valeurs = {
      {0x80020001, Txt("DenomPrinc"), p.IdentiteEtablissement1.Lire(), 255},
      {0x80020002, adresse, p.IdentiteEtablissement2.Lire(), 255},
      {0x80020003, Txt("CodePostal"), p.IdentiteEtablissement3.Lire(), 10},
      {0x80020007, Txt("Telephone"), p.IdentiteEtablissement7.Lire(), 20},
      {0x80020008, Txt("Telecopie"), p.IdentiteEtablissement8.Lire(), 20},
      {0x8002000b, Txt("Mel1"), p.EMailEtablissement.Lire(), 50},
  };
  // The town comes from the linked commune record, so without that link the stored town is neither
  // compared nor changed.
  if (const auto* commune = static_cast<const TArticleDbSconet*>(Valeur("CommuneInsee").Lien))
    valeurs.push_back({0x80020004, commune->Valeur("LibelleLong").Texte, p.IdentiteEtablissement4.Lire(), 30});
  // Only what changed is sent: an import of the same school writes nothing.
  for (const TValeur& v : valeurs) {
    // The cut comes before the comparison; otherwise a text longer than its width would differ
    // from its stored form at each import and be written again.
    const std::string texte = v.Texte.substr(0, v.Largeur);
    if (texte != v.Stocke) ModifierParametreTexte(v.Code, texte);
  }
  return nullptr;
}

// A structure already known by name needs nothing. An unknown one is not created: it is queued in
// a table of groups or classes to be matched, and the rows of its students then find it through a
// correspondence.
TErreurStatut* TArticleDbSconetKOR::TransfererStructure(bool groupe) {
  const std::string& code = Txt("CodeStructure");
  // The file table of this class holds the counter that numbers the queued rows. Without a base or
  // a table of the expected type, the number is 0.
  auto* table = Base ? dynamic_cast<TTableDbXMLSconetKOR*>(Base->DonnerTable(Classe.Origine())) : nullptr;
  if (groupe) {
    // Group names are cut to 16 characters and class names to 30. TransfererStructureEleve uses
    // the same widths, and a different one would make it miss the name stored here.
    if (PositionnerGroupeSurNom(code.substr(0, 16))) return nullptr;
    TGroupeARapprocher g{};
    g.Ident = table ? ++table->Sequence : 0;
    g.Nom.Ecrire(code.substr(0, 16));
    if (AjouterDepuisXi(TableImportation(TABLE_GROUPES_A_RAPPROCHER), &g) == 0) return ErreurTransfert(Texte());
    return nullptr;
  }
  // A class of that name only in the history is not this year's: the correspondence settles it.
  if (PositionnerClasseSurNom(code.substr(0, 30)) && !EstClasseHistorique()) return nullptr;
  TDivisionARapprocher d{};
  d.Ident = table ? ++table->Sequence : 0;
  d.Nom.Ecrire(code.substr(0, 30));
  d.CodeRNE.Ecrire(Txt("CodeRNE").substr(0, 20));
  if (AjouterDepuisXi(TableImportation(TABLE_DIVISIONS_A_RAPPROCHER), &d) == 0) return ErreurTransfert(Texte());
  return nullptr;
}

// The students' key of name, first name and birth date.
constexpr int32_t kCleIdentiteEleve = 2;

// On success the student is the current row of TableEleve, and callers read NumeroCourant or
// EleveCourant right after. On failure the position must not be relied on, since a rejected
// candidate may have become current.
bool TrouverEleveSconet(const TArticleDbSconet& eleve) {
  const std::string& national = eleve.Valeur("IdNational").Texte;
  // The national identifier decides alone when it finds someone, whatever the name. If it is blank
  // or finds nobody, the search goes on by identity.
  if (!TMethodesChaine::Rogner(national).empty() && RechercherEleveParIdentifiantNational(national.substr(0, 13)))
    return true;
  const std::string &nom = eleve.Valeur("Nom").Texte, &prenom = eleve.Valeur("Prenom").Texte;
  const double naissance = eleve.Valeur("DateNaiss").Date;
  // The key search reads its values from a complete student row in memory, so a blank row is
  // filled with just the three parts of the key.
  TArticleEleve modele;
  InitialiserArticleEleve(modele);
  modele.Nom.Ecrire(nom);
  modele.Prenom.Ecrire(prenom);
  modele.DateNaissance = naissance;
  TTableDomaine& eleves = TableEleve();
  if (eleves.Xi() == nullptr || !eleves.RechercherDepuis(kCleIdentiteEleve, reinterpret_cast<const uint8_t*>(&modele))) return false;
  const TArticleEleve& trouve = EleveCourant();
  const auto majuscules = [](const std::string& t) {
    return TMethodesChaine::EnMajuscules(TMethodesChaine::EnAscii(TMethodesChaine::Rogner(t)));
  };
  const std::string prenomFichier = majuscules(prenom);
  // A hit on the key is checked again before it is accepted. The first name may match either its
  // formatted or its stored form, ignoring case and outer spaces; the name is compared without
  // upper-casing, and the birth date must be equal.
  return TMethodesChaine::EnAscii(trouve.Nom.Lire()) == TMethodesChaine::EnAscii(nom) &&
         (majuscules(DonnerPrenomEleveFormate()) == prenomFichier || majuscules(trouve.Prenom.Lire()) == prenomFichier) &&
         trouve.DateNaissance == naissance;
}

// Adds the departement to a town name so that namesakes stay apart. The codes are compared as
// text: "069" gives "Lyon (69)", "02A" gives "Ajaccio (2A)" because "02A" sorts before "095", and
// "974" gives "Saint-Denis (974)". An empty code or one outside both ranges leaves the town alone.
std::string NomLieuNaissanceSconet(const std::string& ville, const std::string& departement) {
  if (!departement.empty() && departement <= "095" && departement.size() >= 3)
    return ville + " (" + departement.substr(1, 2) + ")";
  if (departement > "970" && departement < "990") return ville + " (" + departement + ")";
  return ville;
}

namespace {

// Reduces a telephone number to its digits: "01 23-45" becomes "012345", and a leading plus sign
// is lost. Text without digits gives an empty string, which callers take as no number.
std::string Chiffres(const std::string& texte) {
  std::string chiffres;
  for (const char c : texte)
    if (c >= '0' && c <= '9') chiffres += c;
  return chiffres;
}

// A flag of the file: set by any text but "0" (an empty one included it is not).
bool DrapeauSconet(const std::string& texte) { return !texte.empty() && texte != "0"; }

// The default covers empty and non-numeric text. Callers choose one that means absent to them,
// such as -1 for an identifier that may be 0.
int32_t EntierSconet(const std::string& texte, int32_t defaut) {
  return EstNombreSconet(texte) ? std::stoi(TMethodesChaine::Rogner(texte)) : defaut;
}

// The MEF of a file MEF record: the one the nomenclature linked it to, else found by its codes
// or made now (the record is then linked); 0 without record or when neither.
uint32_t MEFSconet(TArticleDbXML* lien) {
  // The row number is written back into the file record, so the next student with the same MEF
  // gets it without a search. If neither search nor creation succeeds, it stays 0 and the next
  // call tries again.
  auto* mef = static_cast<TArticleDbSconet*>(lien);
  if (!mef) return 0;
  if (mef->NumeroArticleTableXi == 0) {
    const std::string formation = mef->Valeur("Formation").Texte.substr(0, 6);
    const std::string specialite = mef->Valeur("Specialite").Texte.substr(0, 6);
    if (RechercherMEF(formation, specialite) ||
        (CreerMEF(formation, specialite, mef->Valeur("LibelleEdition").Texte.substr(0, 40)) &&
         RechercherMEF(formation, specialite)))
      mef->NumeroArticleTableXi = TableMEF().NumeroCourant();
  }
  return mef->NumeroArticleTableXi;
}

// The day flags of a regime: its meals on the worked days.
void AppliquerRegime(TArticleEleve& e, uint32_t regime) {
  // All seven day flags are rewritten. With half board and a school open on five days, those five
  // become 1 and the other two 0; without half board all become 0.
  e.RegimeCourant = regime;
  const uint8_t repas = EstRegimeAvecDemiPension(regime) ? 1 : 0;
  for (size_t jour = 0; jour < 7; ++jour) e.Cantine[jour] = ParametresBase().JoursOuvres[jour] != 0 ? repas : 0;
}

}  // namespace

// Builds a student from the file alone, leaving the student table untouched. It can still create
// what the student refers to: birth place, departement, countries and MEF. Values not given stay 0
// or empty, which TransfererEleve relies on when it merges. The class found and the presence of
// group rows come back through the two references.
TArticleEleve TArticleDbSconetKOR::ConstruireEleve(uint32_t& classe, bool& avecGroupes) const {
  TArticleEleve e;
  InitialiserArticleEleve(e);
  e.ELENOET = static_cast<uint32_t>(EntierSconet(Txt("Elenoet"), 0));
  e.Nom.Ecrire(Txt("Nom").substr(0, 25));
  e.Prenom.Ecrire(Txt("Prenom").substr(0, 25));
  e.Prenom2.Ecrire(Txt("Prenom2").substr(0, 25));
  e.Prenom3.Ecrire(Txt("Prenom3").substr(0, 25));
  e.INE.Ecrire(Txt("IdNational").substr(0, 13));
  e.DateNaissance = Valeur("DateNaiss").Date;
  // Only "2" gives 1; a missing or unknown code gives 0, the same as "1".
  e.Sexe = Txt("CodeSexe") == "2" ? 1 : 0;
  e.LieuNaissance = LieuNaissanceSconet(*this);
  if (const auto* pays = static_cast<const TArticleDbSconet*>(Valeur("PaysNat").Lien)) e.Nationalite = PaysSconet(*pays, true);
  e.RedoublementCourant = DrapeauSconet(Txt("Doublement")) ? 1 : 0;
  e.MotifSortie = Lie("MotifSortie");
  e.Provenance = Lie("Provenance");
  e.AdhesionTransport = DrapeauSconet(Txt("AdhesionTransport")) ? 1 : 0;
  e.DateSortie = Valeur("DateSortie").Date;
  e.DateEntree = Valeur("DateEntree").Date;
  const std::string portable = Chiffres(Txt("TelPortable")).substr(0, 20);
  e.Portable.Ecrire(portable);
  // The SMS consent is read only when the mobile has digits; otherwise the flag keeps the value of
  // the blank row.
  if (!portable.empty()) e.AccepteSMS = Txt("AccepteSMS") == "1" ? 1 : 0;
  e.EMail.Ecrire(Txt("Mel").substr(0, 60));
  if (const auto* adresse = static_cast<const TArticleDbSconet*>(Valeur("Adresse").Lien)) {
    const auto a = [&](const char* p) { return adresse->Valeur(p).Texte; };
    e.Adresse1.Ecrire(a("Ligne1Adresse").substr(0, 32));
    e.Adresse2.Ecrire(a("Ligne2Adresse").substr(0, 32));
    e.Adresse3.Ecrire(a("Ligne3Adresse").substr(0, 32));
    e.Adresse4.Ecrire(a("Ligne4Adresse").substr(0, 32));
    e.CodePostal.Ecrire(a("CodePostal").substr(0, 10));
    e.Ville.Ecrire(a("LibellePostal").substr(0, 32));
    const std::string pays = a("LLPays");
    // The short-circuit tries the name, then the nationality, and creates the country only if both
    // fail, with the one label serving for both. A creation is followed by a search so that
    // NumeroCourant is the new country.
    if (!pays.empty() &&
        (PositionnerPaysSurLibelle(pays) || PositionnerPaysSurNationalite(pays) ||
         (CreerPays(a("CodePays").substr(0, 3), pays, pays) && PositionnerPaysSurLibelle(pays))))
      e.PaysAdresse = TablePays().NumeroCourant();
  }
  // This may create the MEF and link the file record to it, even though the method is const: the
  // change falls on the linked record.
  e.MEFCourant = MEFSconet(Valeur("MEF").Lien);
  if (const uint32_t regime = Lie("Regime")) AppliquerRegime(e, regime);
  // The class of the first "D" row: by name, else through a class correspondence.
  classe = 0;
  // Both results are reset first, so the caller gets 0 and false when the file has no structure
  // rows.
  avecGroupes = false;
  bool division = false;
  const TClasseArticleSconet& structures = ClasseArticleSconet("EleveStructures");
  if (const TTableDbXML* table = Base ? Base->DonnerTable(&structures) : nullptr)
    for (const TArticleDbXML* s : table->Chercher(table->NumeroIndex(structures.Description.IndexSecond), DonnerCle())) {
      const auto& ligne = static_cast<const TArticleDbSconet&>(*s);
      // The index is searched by the text of the key, which another student's rows could share.
      // Comparing the link with this record keeps only the student's own.
      if (ligne.Valeur("Eleve").Lien != this) continue;
      if (ligne.Valeur("TypeStructure").Texte == "G") {
        avecGroupes = true;
      } else if (!division) {
        // The flag is set before the class is looked up, so a first class row whose class is not
        // found still shuts out the later ones, and classe stays 0.
        division = true;
        const std::string& code = ligne.Valeur("CodeStructure").Texte;
        if (PositionnerClasseSurNom(code.substr(0, 30))) {
          classe = TableClasse().NumeroCourant();
        } else if (TableCorrespondance().Xi() != nullptr) {
          const uint32_t ident = DonnerIdentCorrespondant(code.substr(0, 25), "", GC_Classe);
          // The correspondence yields an ident, while the other tables are addressed by row
          // number; DonnerReference turns one into the other.
          classe = ident != 0 ? TableClasse().DonnerReference(ident) : 0;
        }
      }
    }
  return e;
}

// Three cases: a known student is merged with the file's values, a possible match is handed over
// for matching, and an unknown one is created if new students are to be imported. The base's two
// options decide what is written, and a case they rule out ends as a failed row, except a
// confirmed leaver, who succeeds unchanged.
TErreurStatut* TArticleDbSconetKOR::TransfererEleve() {
  auto* base = dynamic_cast<TBaseDbXMLSconetKOR*>(Base);
  if (!base) return ErreurTransfert(Texte());
  uint32_t classe = 0;
  bool avecGroupes = false;
  const TArticleEleve nouveau = ConstruireEleve(classe, avecGroupes);
  const int32_t identSconet = EntierSconet(Txt("IdPrv"), -1);
  // The bounds admit identifiers of at most five digits. The default -1 falls outside them, so a
  // missing or unreadable identifier is not assigned.
  const bool identValide = identSconet >= 0 && identSconet <= 99999;
  TTableDomaine& eleves = TableEleve();
  bool reussi = false;
  if (TrouverEleveSconet(*this)) {
    // The row number is kept because the updates below move the table, and each later read goes
    // back to this student through it.
    const uint32_t numero = eleves.NumeroCourant();
    TArticleEleve e = EleveCourant();
    // The file's values that are given; the others stay.
    if (nouveau.ELENOET != 0) e.ELENOET = nouveau.ELENOET;
    for (auto [cible, source] : {std::pair{&e.Nom, &nouveau.Nom}, std::pair{&e.Prenom, &nouveau.Prenom}})
      if (!source->Lire().empty()) *cible = *source;
    if (!nouveau.INE.Lire().empty()) e.INE = nouveau.INE;
    if (nouveau.DateNaissance != 0) e.DateNaissance = nouveau.DateNaissance;
    if (nouveau.Nationalite != 0) e.Nationalite = nouveau.Nationalite;
    if (nouveau.LieuNaissance != 0) e.LieuNaissance = nouveau.LieuNaissance;
    if (nouveau.DateEntree > 0) e.DateEntree = nouveau.DateEntree;
    if (nouveau.MEFCourant != 0) e.MEFCourant = nouveau.MEFCourant;
    if (nouveau.PaysAdresse != 0) e.PaysAdresse = nouveau.PaysAdresse;
    for (auto [cible, source] : {std::pair{&e.Adresse1, &nouveau.Adresse1}, std::pair{&e.Adresse2, &nouveau.Adresse2},
                                 std::pair{&e.Adresse3, &nouveau.Adresse3}, std::pair{&e.Adresse4, &nouveau.Adresse4},
                                 std::pair{&e.Ville, &nouveau.Ville}})
      if (!source->Lire().empty()) *cible = *source;
    if (!nouveau.CodePostal.Lire().empty()) e.CodePostal = nouveau.CodePostal;
    if (!nouveau.Portable.Lire().empty()) e.Portable = nouveau.Portable;
    if (!nouveau.EMail.Lire().empty()) e.EMail = nouveau.EMail;
    // For these flags 0 is a real value and cannot stand for one not given, so the file's value is
    // taken without a test.
    e.Sexe = nouveau.Sexe;
    e.RedoublementCourant = nouveau.RedoublementCourant;
    e.AccepteSMS = nouveau.AccepteSMS;
    // The other first names: an empty one keeps the stored one, one equal to the first name goes.
    for (auto [cible, source] : {std::pair{&e.Prenom2, &nouveau.Prenom2}, std::pair{&e.Prenom3, &nouveau.Prenom3}}) {
      // The duplicate test runs on the merged values: with "Marie" as first name, a second name
      // "Marie" is emptied whether it came from the file or was already stored.
      if (!source->Lire().empty()) *cible = *source;
      if (cible->Lire() == e.Prenom.Lire()) cible->Ecrire("");
    }
    // An unchanged regime is not applied again, so the meal days already stored for the student
    // are kept.
    if (nouveau.RegimeCourant != 0 && nouveau.RegimeCourant != e.RegimeCourant) AppliquerRegime(e, nouveau.RegimeCourant);
    const bool sansInformation = e.Historique != 0;
    if (sansInformation && e.DateSortie != 0 && nouveau.DateSortie != 0) {
      // A student who left and whose leaving the file confirms: its flag and date stay.
      reussi = true;
    } else if (base->MettreAJourEleves) {
      // Clears the history flag in two cases: a student on file as gone for whom the file gives no
      // leaving date, and one whose leaving date is later than the start of the school year, who
      // still belongs to this year.
      if ((sansInformation && nouveau.DateSortie == 0) || nouveau.DateSortie > DonnerDebutAnneeScolaireClasses())
        e.Historique = 0;
      // An empty date in the file erases a stored leaving date; the test only avoids replacing 0
      // by 0.
      if (e.DateSortie != 0 || nouveau.DateSortie != 0) e.DateSortie = nouveau.DateSortie;
      reussi = ModifierArticleEleve(e, true);
    }
    if (base->MettreAJourEleves) {
      // For a leaver confirmed above, this is the only write of the merged values. The row is read
      // again first because the write goes to the current student, and its result replaces reussi.
      LireArticleXi(eleves.Xi(), numero);
      reussi = ModifierArticleEleve(e, false);
      // The contacts are rebuilt from the guardians file's other contacts.
      if (TableTelephone().Xi() != nullptr)
        for (uint32_t rang = 1; rang <= 3; ++rang) {
          // Search and deletion both work from the current student and telephone, so the student
          // is made current again for each rank. Emptying ranks 1 to 3 lets
          // TransfererLienResponsable number the contacts from 1 again.
          LireArticleXi(eleves.Xi(), numero);
          if (PositionnerTelephoneEleveCourant(rang)) SupprimerTelephoneCourant();
        }
    }
    LireArticleXi(eleves.Xi(), numero);
    const TTableDbXML* groupes = Base->DonnerTable(&ClasseArticleSconet("StructGroupe"));
    // Applies when the file does bring groups but has no group row for this student; the call then
    // passes group 0. A file without any group says nothing about them and leaves them alone.
    if (reussi && base->MettreAJourEleves && groupes && groupes->Nombre() > 0 && !avecGroupes)
      AjouterGroupeEleveImporte(0, numero);
    if (identValide) AffecterIdentSconetEleve(identSconet, numero);
    // Restores the position, since NumeroCourant at the end must give this student and not a row
    // visited by the calls above.
    LireArticleXi(eleves.Xi(), numero);
  } else {
    const std::string nom = nouveau.Nom.Lire(), prenom = nouveau.Prenom.Lire(), ine = nouveau.INE.Lire();
    // AjouterNouvelEleve returns no row here, so the number of waiting students is noted first; a
    // larger count afterwards shows that it queued one.
    const uint32_t avant = DonnerNombreElevesARapprocher();
    // The looser search by identity and class is tried only without a national identifier; a
    // student who has one that was not found is not matched by name and class.
    const bool candidat =
        RechercherEleveParIdentifiant(nom, prenom, nouveau.ELENOET, ine, nouveau.DateNaissance) ||
        (ine.empty() && RechercherEleveParIdentite(nom, prenom, classe, ine, nouveau.DateNaissance));
    if (candidat) {
      if (base->MettreAJourEleves) {
        AjouterNouvelEleve(nouveau);
        reussi = true;
        // The queued row is the last of the table, so its number equals the new count. The student
        // it names is made current, and this record is then linked to that student.
        TEleveARapprocher r{};
        if (DonnerNombreElevesARapprocher() > avant &&
            CopierArticleXi(TableElevesARapprocher(), DonnerNombreElevesARapprocher(), &r))
          LireArticleXi(eleves.Xi(), r.Eleve);
      }
    } else if (base->ImporterNouveauxEleves && CreerEleveDepuisArticle(nouveau, classe)) {
      reussi = true;
      // Kept at once, because assigning the identifier can move the student table before the row
      // number is read for the link.
      const uint32_t cree = eleves.NumeroCourant();
      // A new student with a leaving date is listed as gone; TransfererStructureEleve takes him
      // off the list if a class row follows for him.
      if (nouveau.DateSortie != 0) base->AjouterEleveSorti(cree);
      if (identValide) AffecterIdentSconetEleve(identSconet, cree);
      LireArticleXi(eleves.Xi(), cree);
    }
  }
  if (!reussi) return ErreurTransfert(Texte());
  NumeroArticleTableXi = eleves.NumeroCourant();
  return nullptr;
}

// Places the student in a class or a group according to TypeStructure. Groups are passed on at
// once. For classes, a first placement is made directly, while a move from one class to another is
// only proposed, with its dates.
TErreurStatut* TArticleDbSconetKOR::TransfererStructureEleve() {
  auto* base = dynamic_cast<TBaseDbXMLSconetKOR*>(Base);
  const auto* eleveFichier = static_cast<const TArticleDbSconet*>(Valeur("Eleve").Lien);
  const bool groupe = Txt("TypeStructure") == "G";
  const std::string code = TMethodesChaine::Rogner(Txt("CodeStructure"));
  const TClasseArticleSconet& classeStructure = ClasseArticleSconet(groupe ? "StructGroupe" : "StructDivision");
  const TTableDbXML* structures = base ? base->DonnerTable(&classeStructure) : nullptr;
  // The code must also be declared among the file's own groups or classes, so a student row naming
  // an undeclared structure fails. The null tests come first because the search goes through the
  // pointers.
  if (!eleveFichier || !structures || structures->Chercher(classeStructure.IndexCle(), code).empty())
    return ErreurTransfert(Texte());
  const bool correspondances = TableCorrespondance().Xi() != nullptr;
  TTableDomaine& eleves = TableEleve();
  const double debut = DonnerDebutAnneeScolaireClasses(), fin = DonnerFinAnneeScolaireClasses();
  if (groupe) {
    // The group by code, else the one a group correspondence of that name points to.
    uint32_t g = PositionnerGroupeSurNom(code.substr(0, 16)) ? TableGroupe().NumeroCourant() : 0;
    if (g == 0 && correspondances)
      if (const uint32_t ident = DonnerIdentCorrespondant(code.substr(0, 25), "", GC_Groupe)) g = TableGroupe().DonnerReference(ident);
    if (g == 0 || !TrouverEleveSconet(*eleveFichier)) return ErreurTransfert(Texte());
    const uint32_t eleve = eleves.NumeroCourant();
    // A student in no class this year keeps its groups as they are.
    if (DonnerDerniereClasseDeEleve(eleve, debut, fin) != 0) AjouterGroupeEleveImporte(g, eleve);
    return nullptr;
  }
  uint32_t classe = PositionnerClasseSurNom(code.substr(0, 30)) ? TableClasse().NumeroCourant() : 0;
  if (classe == 0 && correspondances)
    if (const uint32_t ident = DonnerIdentCorrespondant(code.substr(0, 25), "", GC_Classe)) classe = TableClasse().DonnerReference(ident);
  // A student flagged as history is not placed. The lookup comes first in the test because
  // EleveCourant reads the row it found.
  if (!TrouverEleveSconet(*eleveFichier) || EleveCourant().Historique != 0) return ErreurTransfert(Texte());
  const uint32_t eleve = eleves.NumeroCourant(), ident = eleves.IdentCourant();
  const double entree = EleveCourant().DateEntree;
  const uint32_t ancienne = DonnerDerniereClasseDeEleve(eleve, debut, fin);
  // Also covers a student without a class whose code leads to none: both are 0 and nothing is to
  // be done. Below, a student without a class therefore has a real new one.
  if (ancienne == classe) return nullptr;
  // The change takes effect after the last grades of the student (and of its new class).
  constexpr double kPlusTard = 1e9;
  double date = debut;
  if (ancienne != 0) {
    // Dates count days, with the time as a fraction. If the student's last grade is on 150.4 the
    // old class ends no earlier than 151; if the new class's last is on 160.2, the date becomes
    // 160 and entry into the new class 161.
    date = std::max(date, std::floor(DonnerDateDernierDevoirEleve(eleve, kPlusTard)) + 1);
    if (classe != 0) date = std::max(date, std::floor(DonnerDateDernierDevoirDeClasse(classe, kPlusTard)));
  } else if (entree > 0 && entree >= debut) {
    // A first placement starts on the student's entry day if this falls in the school year,
    // otherwise at its start: with a start of 100, an entry of 120.7 gives 120 and one of 80 gives
    // 100.
    date = std::floor(entree);
  }
  TChangementClasseEleve c{};
  c.Eleve = ident;
  c.Ancien = ancienne;
  c.Nouveau = classe;
  c.EstClasse = 1;
  c.DateSortie = c.DateSortieProposee = date;
  // After a move, entry is the day after leaving, so the two classes do not overlap. A first
  // placement has no class to leave and starts on the date itself.
  c.DateEntree = c.DateEntreeProposee = ancienne != 0 ? date + 1 : date;
  // Without a class the student is placed at once; a change waits for the class-change window.
  // A placement the domain refuses (an entry date after the school year, say) is a failed row: the student
  // stays as he was, with no change proposed.
  if (ancienne == 0 && !AffecterEleveAClasse(eleve, classe, c.DateEntree, fin)) return ErreurTransfert(Texte());
  // A header row for the student goes in before the row describing the change, and this order is
  // kept in the list. It is built only now, so a refused placement leaves neither.
  TChangementClasseEleve entete{};
  entete.Eleve = ident;
  entete.Entete = 1;
  AjouterChangementClasse(entete);
  AjouterChangementClasse(c);
  base->RetirerEleveSorti(eleve);
  return nullptr;
}

// Adds an optional subject to a student. A row that lacks a transferred student or a usable
// subject is passed over without an error.
TErreurStatut* TArticleDbSconetKOR::TransfererOptionEleve() {
  const TArticleDbXML* eleve = Valeur("Eleve").Lien;
  const auto* matiere = static_cast<const TArticleDbSconet*>(Valeur("Matiere").Lien);
  if (!eleve || eleve->NumeroArticleTableXi == 0 || !matiere) return nullptr;
  // The subject is searched for again by label and code, not through its row number, so a subject
  // whose own record was not transferred can be created here.
  const uint32_t numero = TrouverOuCreerMatiereSconet(*matiere);
  if (numero == 0) return nullptr;
  const int32_t rang = EntierSconet(Txt("NumOption"), 1);
  // The rank is at least 1: a missing number gives 1, "0" gives 1 and "3" gives 3. The lower bound
  // also keeps a negative number from becoming a huge one in the unsigned conversion.
  CreerRelationMatiereEleve(numero, eleve->NumeroArticleTableXi, static_cast<uint32_t>(std::max(rang, 1)), true, 1);
  return nullptr;
}

// Fills in last year's MEF, school and class. The student's class for this year is consulted too,
// so the EleveStructures rows have to be transferred before these.
TErreurStatut* TArticleDbSconetKOR::TransfererScolariteAnDernier() {
  const TArticleDbXML* eleveFichier = Valeur("Eleve").Lien;
  TTableDomaine& eleves = TableEleve();
  if (!eleveFichier || eleveFichier->NumeroArticleTableXi == 0) return nullptr;
  const uint32_t eleve = eleveFichier->NumeroArticleTableXi;
  if (!LireArticleXi(eleves.Xi(), eleve)) return ErreurTransfert(Texte());
  // Work is done on a copy because the lookups below move the tables; it is written back in one go
  // at the end.
  TArticleEleve e = EleveCourant();
  if (const uint32_t mef = MEFSconet(Valeur("MEF").Lien)) e.MEFPrecedent = mef;
  // Last year's school, from the schools file and its town in the geography file.
  uint32_t etablissement = 0;
  const std::string rne = Txt("CodeRNE");
  const TClasseArticleSconet& classeEtablissements = ClasseArticleSconet("EtabmtEtablissement");
  const TClasseArticleSconet& classeCommunes = ClasseArticleSconet("GeoCommune");
  const TTableDbXML* etablissements = Base ? Base->DonnerTable(&classeEtablissements) : nullptr;
  const TTableDbXML* communes = Base ? Base->DonnerTable(&classeCommunes) : nullptr;
  // Returns the first record with this key, or null if the table is absent or holds none, so that
  // the two lookups below can be chained without further tests.
  const auto premier = [](const TTableDbXML* table, const TClasseArticleSconet& classe, const std::string& cle) {
    const std::vector<TArticleDbXML*> trouves = table ? table->Chercher(classe.IndexCle(), cle) : std::vector<TArticleDbXML*>{};
    return trouves.empty() ? nullptr : static_cast<const TArticleDbSconet*>(trouves.front());
  };
  if (const TArticleDbSconet* etab = rne.empty() ? nullptr : premier(etablissements, classeEtablissements, rne))
    if (const TArticleDbSconet* commune = premier(communes, classeCommunes, etab->Valeur("CodeCommuneInsee").Texte)) {
      const std::string code = rne.substr(0, 8);
      const std::string nom = (etab->Valeur("DenomPrinc").Texte + " " + etab->Valeur("DenomCompl").Texte).substr(0, 30);
      // The creation is tried first and the search by code takes over when it fails, as for a
      // school already present. Either way the school becomes the current row.
      if (CreerEtablissement(code, etab->Valeur("Sigle").Texte.substr(0, 6), nom,
                             commune->Valeur("LibelleLong").Texte.substr(0, 30)) ||
          PositionnerEtablissementSurCode(code))
        etablissement = TableEtablissement().NumeroCourant();
    }
  // An unresolved school leaves the stored one, as an unresolved MEF does above.
  if (etablissement != 0) e.EtablissementPrecedent = etablissement;
  // Entering 6EME or 2NDE without repeating: last year's school is the school of origin.
  const uint32_t classe = DonnerDerniereClasseDeEleve(eleve, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses());
  if (classe != 0 && LireArticleXi(TableClasse().Xi(), classe) && e.RedoublementCourant == 0) {
    // The level is that of this year's class, made current by the condition above. A student in no
    // class has no level to test, so the school of origin stays as it was.
    const std::string niveau = DonnerNomNiveauDeReference(ClasseCourante().Niveau, false);
    if (niveau == "6EME" || niveau == "2NDE") e.DernierEtablissement = etablissement;
  }
  // Last year's class: by name, through a correspondence, else a new history class.
  const std::string code = TMethodesChaine::Rogner(Txt("CodeStructure"));
  uint32_t precedente = 0;
  if (!code.empty()) {
    // The name search also accepts classes of the history, so one created here for a first student
    // is found again for the next who comes from it.
    if (PositionnerClasseSurNom(code.substr(0, 30))) {
      precedente = TableClasse().NumeroCourant();
    } else if (const uint32_t ident = TableCorrespondance().Xi() != nullptr
                                          ? DonnerIdentCorrespondant(code.substr(0, 25), "", GC_Classe)
                                          : 0) {
      precedente = TableClasse().DonnerReference(ident);
    } else if (CreerClasse(code.substr(0, 30))) {
      precedente = TableClasse().NumeroCourant();
      // The flag is written on the class just created and keeps it from passing for one of this
      // year's in TransfererStructure.
      ModifierHistoriqueClasse(1);
    }
  }
  // Written even when it is 0: a row without a class code erases the previous class, unlike the
  // school and the MEF.
  e.ClassePrecedente = precedente;
  // The student is read again because the write goes to the current row.
  if (!LireArticleXi(eleves.Xi(), eleve) || !ModifierArticleEleve(e, false)) return ErreurTransfert(Texte());
  return nullptr;
}

namespace {

// Used for comparison only; stored texts keep their spelling.
std::string NormaliserSconet(const std::string& texte) {
  return TMethodesChaine::EnMajuscules(TMethodesChaine::EnAscii(TMethodesChaine::Rogner(texte)));
}

std::string AdressePersonneSconet(const TPersonneResponsable& p) {
  const std::string lignes[4] = {p.Adresse1.Lire(), p.Adresse2.Lire(), p.Adresse3.Lire(), p.Adresse4.Lire()};
  return AdresseCompleteSconet(lignes, p.CodePostal.Lire(), p.Ville.Lire());
}

}  // namespace

// Sends legal guardians 1 and 2 to TransfererResponsableLegal and makes a telephone contact of the
// others. Both links are checked here because that method follows them without a test.
TErreurStatut* TArticleDbSconetKOR::TransfererLienResponsable() {
  const TArticleDbXML* eleveFichier = Valeur("Eleve").Lien;
  const auto* personne = static_cast<const TArticleDbSconet*>(Valeur("Personne").Lien);
  if (!eleveFichier || eleveFichier->NumeroArticleTableXi == 0 || !personne) return ErreurTransfert(Texte());
  const std::string legal = TMethodesChaine::Rogner(Txt("RespLegal"));
  if (legal == "1" || legal == "2") return TransfererResponsableLegal(legal == "1" ? 1 : 2);
  if (legal != "0") return ErreurTransfert(Texte());
  // Another contact: the student's next contact telephone, up to three; the row itself is not
  // a guardian and counts as not transferred.
  const uint32_t eleve = eleveFichier->NumeroArticleTableXi;
  if (TableTelephone().Xi() != nullptr && LireArticleXi(TableEleve().Xi(), eleve)) {
    // Contacts are numbered without gaps: with two already stored, the next gets rank 3, and a
    // fourth is dropped.
    const uint32_t contacts = CompterTelephonesEleveCourant();
    const auto p = [&](const char* propriete) { return TMethodesChaine::Rogner(personne->Valeur(propriete).Texte); };
    if (contacts < 3)
      CreerTelephone(eleve, contacts + 1, (p("Nom") + " " + p("Prenom")).substr(0, 45), p("TelPersonnel").substr(0, 20),
                     p("TelProfessionnel").substr(0, 20), p("TelPortable").substr(0, 20));
  }
  return ErreurTransfert(Texte());
}

// A guardian row holds two persons and can be shared by several students. The person of this rank
// is updated in place if the name is the same; under another name a new row is created, so that
// the other students keep theirs. The rank must be 1 or 2, and the caller has checked both links.
TErreurStatut* TArticleDbSconetKOR::TransfererResponsableLegal(int32_t rang) {
  const uint32_t eleve = Valeur("Eleve").Lien->NumeroArticleTableXi;
  const auto& personne = static_cast<const TArticleDbSconet&>(*Valeur("Personne").Lien);
  const auto f = [&](const char* propriete) { return personne.Valeur(propriete).Texte; };
  const auto* adresse = static_cast<const TArticleDbSconet*>(personne.Valeur("Adresse").Lien);
  // Without an address every property reads as empty, so the code below needs no second path for
  // that case.
  const auto a_ = [&](const char* propriete) { return adresse ? adresse->Valeur(propriete).Texte : std::string(); };
  const auto* parente = static_cast<const TArticleDbSconet*>(Valeur("Parente").Lien);
  const uint32_t lien = parente ? parente->NumeroArticleTableXi : 0;
  const uint32_t civilite = CiviliteSconet(f("LCCivilite"), parente ? parente->Valeur("CodeParente").Texte : "");
  const TArticleDbXML* profession = personne.Valeur("Profession").Lien;
  uint32_t pays = 0;
  if (const std::string ll = a_("LLPays"); !ll.empty())
    if (PositionnerPaysSurLibelle(ll) || PositionnerPaysSurNationalite(ll) ||
        (CreerPays(a_("CodePays").substr(0, 3), ll, ll) && PositionnerPaysSurLibelle(ll)))
      pays = TablePays().NumeroCourant();
  TTableDomaine& eleves = TableEleve();
  TTableDomaine& responsables = TableResponsable();
  if (responsables.Xi() == nullptr || !LireArticleXi(eleves.Xi(), eleve)) return ErreurTransfert(Texte());
  const uint32_t ancien = EleveCourant().Responsables;
  TArticleResponsable a;
  InitialiserArticleResponsable(a);
  const bool existant = ancien != 0 && LireArticleXi(responsables.Xi(), ancien);
  // Starting from the stored row keeps the person of the other rank, both when it is updated and
  // when a new row is made from it.
  if (existant) a = ResponsableCourant();
  // A reference into the row: whatever is written through p below is saved with a.
  TPersonneResponsable& p = PersonneResponsable(a, rang);
  // Both sides are trimmed, reduced to ASCII and upper-cased, so "Martin" and " MARTIN" are the
  // same person and do not cause a new row.
  const bool change = !existant || NormaliserSconet(f("Nom")) != NormaliserSconet(p.Nom.Lire()) ||
                      NormaliserSconet(f("Prenom")) != NormaliserSconet(p.Prenom.Lire());
  // A new record takes every value of the file; a known person only the values given.
  const bool tout = !existant;
  // For a person who stays the same, an empty value in the file keeps the stored one. For a new or
  // different person it is written too, so that nothing of the predecessor is left. A missing row
  // also counts as a change.
  const auto ecrire = [&](auto& champ, const std::string& valeur, size_t largeur) {
    if (tout || change || !valeur.empty()) champ.Ecrire(valeur.substr(0, largeur));
  };
  ecrire(p.Nom, f("Nom"), 25);
  ecrire(p.Prenom, f("Prenom"), 25);
  // The old address is taken before any line is overwritten, for the comparison that sets the
  // recipient flags of person 2.
  const std::string avant = AdressePersonneSconet(p);
  if (adresse || tout) {
    const std::string lignes[4] = {a_("Ligne1Adresse"), a_("Ligne2Adresse"), a_("Ligne3Adresse"), a_("Ligne4Adresse")};
    // The four lines are replaced as a block: if the new address has two lines, the old third and
    // fourth are emptied and do not mix with it.
    if (tout || change || !(lignes[0] + lignes[1] + lignes[2] + lignes[3]).empty()) {
      p.Adresse1.Ecrire(lignes[0].substr(0, 32));
      p.Adresse2.Ecrire(lignes[1].substr(0, 32));
      p.Adresse3.Ecrire(lignes[2].substr(0, 32));
      p.Adresse4.Ecrire(lignes[3].substr(0, 32));
    }
    ecrire(p.CodePostal, a_("CodePostal"), 10);
    ecrire(p.Ville, a_("LibellePostal"), 32);
    std::string codePostal = p.CodePostal.Lire(), ville = p.Ville.Lire();
    // A foreign town, when given, replaces the postcode and town just written; if it has no
    // leading postcode, the postcode is emptied.
    if (DecouperCommuneEtrangere(a_("CommuneEtrangere"), codePostal, ville)) {
      p.CodePostal.Ecrire(codePostal.substr(0, 10));
      p.Ville.Ecrire(ville.substr(0, 32));
    }
    if (pays != 0) p.Pays = pays;
  }
  // The address is not to be passed on unless the file says "1"; a known person's flag, once
  // set, stays set.
  if (tout || change || p.SansCommunicationAdresse == 0)
    p.SansCommunicationAdresse = f("CommunicationAdresse") != "1" ? 1 : 0;
  // The e-mail-present flag follows the e-mail wherever a known record's e-mail is written; a
  // new record keeps it as its blank record has it.
  if (!tout && (change || !f("Mel").empty())) p.EMailPresent = f("Mel").empty() ? 0 : 1;
  ecrire(p.EMail, f("Mel"), 60);
  const std::string portable = Chiffres(f("TelPortable")).substr(0, 20);
  ecrire(p.TelephoneFixe, Chiffres(f("TelPersonnel")), 20);
  ecrire(p.TelephonePortable, portable, 20);
  ecrire(p.TelephoneBureau, Chiffres(f("TelProfessionnel")), 20);
  // An empty mobile in the file keeps the stored mobile and its SMS flag.
  if (tout ? !portable.empty() : (change || (p.DestinataireSMS == 0 && !portable.empty())))
    p.DestinataireSMS = f("AccepteSMS") == "1" ? 1 : 0;
  // A civility, a profession or a country that could not be resolved leaves the value already in
  // the row, even for a different person.
  if (civilite != 0) p.Civilite = civilite;
  if (profession && profession->NumeroArticleTableXi != 0) p.Profession = profession->NumeroArticleTableXi;
  if (existant) a.Personnes[0].SansSecondResponsable = rang == 1 ? 1 : 0;
  // The recipients: person 1 receives the mail when new; person 2 when its address differs.
  const bool separes = AdressePersonneSconet(a.Personnes[0]) != AdressePersonneSconet(a.Personnes[1]);
  if (rang == 1 && change) p.DestinataireBulletin = p.DestinataireCourrier = 1;
  // With the same address as person 1, person 2 gets no mail of its own; with another address,
  // both flags are set. If neither person nor address changed, the stored choice is kept.
  if (rang == 2 && (change || avant != AdressePersonneSconet(p))) p.DestinataireBulletin = p.DestinataireCourrier = separes ? 1 : 0;
  uint32_t responsable = ancien;
  if (change) {
    // Another person: a record of its own for this student, the old one kept for the others.
    a.NumeroResponsableGEP = 0;
    // The row is a copy of the old one, so the login and password of the person replaced are
    // blanked before it is saved. They go through the encoders because the fields hold encoded
    // text.
    p.MotDePasse.Ecrire(TMotDePasse::CoderTexte(std::string()));
    p.Identifiant.Ecrire(TLogin::CoderTexte(std::string()));
    p.IdentifiantENT.Ecrire(TLogin::CoderTexte(std::string()));
    if (!CreerResponsable(a)) return ErreurTransfert(Texte());
    responsable = responsables.NumeroCourant();
    // The new row is current after its creation, and its number is taken before the student is
    // read. The student then points to it, while the old row stays unchanged.
    if (!LireArticleXi(eleves.Xi(), eleve) || !ModifierResponsableEleve(responsable, false)) return ErreurTransfert(Texte());
  } else if (!ModifierArticleResponsable(a)) {
    return ErreurTransfert(Texte());
  }
  // The student's kinship with the person (legal guardian 2 of a new record gets none).
  if (LireArticleXi(eleves.Xi(), eleve) && (existant || rang == 1) && (change || lien != 0)) {
    // The student is read afresh, so this copy already holds the guardian set above; an older one
    // would put the previous guardian back.
    TArticleEleve e = EleveCourant();
    (rang == 1 ? e.LienParente1 : e.LienParente2) = lien;
    ModifierArticleEleve(e, false);
  }
  const int32_t identSconet = EntierSconet(f("IdPrv"), -1);
  // The identifier goes to the row finally used, new or old, together with the rank that tells its
  // two persons apart.
  if (identSconet >= 0 && identSconet <= 99999) AffecterIdentSconetResponsable(identSconet, responsable, rang);
  NumeroArticleTableXi = responsable;
  return nullptr;
}

// Splits a foreign town into postcode and name: "1000 Bruxelles" gives "1000" and "Bruxelles",
// "Bruxelles" gives an empty postcode, and "1000" alone is taken as a name. Blank text returns
// false and leaves both outputs untouched.
bool DecouperCommuneEtrangere(const std::string& commune, std::string& codePostal, std::string& ville) {
  const std::string texte = TMethodesChaine::Rogner(commune);
  if (texte.empty()) return false;
  size_t chiffres = 0;
  while (chiffres < texte.size() && texte[chiffres] >= '0' && texte[chiffres] <= '9') ++chiffres;
  if (chiffres > 0 && chiffres < texte.size() && texte[chiffres] == ' ') {
    codePostal = texte.substr(0, chiffres);
    ville = TMethodesChaine::Rogner(texte.substr(chiffres));
  } else {
    codePostal.clear();
    ville = texte;
  }
  return true;
}

// Builds a single text for comparing addresses, with each part cut to its stored width plus a
// space.
std::string AdresseCompleteSconet(const std::string (&lignes)[4], const std::string& codePostal,
                                  const std::string& ville) {
  std::string texte;
  // After line i the text is limited to 33 times i + 1 characters, so 132 after four. Postcode and
  // town raise the limit to 143 and 175. Short lines are not padded: "1 rue A", three empty lines,
  // "75001" and "Paris" give "1 RUE A", four spaces, then "75001 PARIS".
  for (size_t i = 0; i < 4; ++i) texte = (texte + (lignes[i] + " ").substr(0, 33)).substr(0, 33 * (i + 1));
  texte = (texte + (codePostal + " ").substr(0, 11)).substr(0, 143);
  texte = (texte + ville).substr(0, 175);
  return TMethodesChaine::EnMajuscules(TMethodesChaine::EnAscii(TMethodesChaine::Rogner(texte)));
}

// Finds or creates the country of a file record and returns its row, or 0. For a nationality the
// long label serves as the name too, otherwise the short one does.
uint32_t PaysSconet(const TArticleDbSconet& pays, bool nationalite) {
  const std::string& long_ = pays.Valeur("LibelleLong").Texte;
  const std::string& libelle = nationalite ? long_ : pays.Valeur("LibelleCourt").Texte;
  if (libelle.empty() && long_.empty()) return 0;
  // The name is tried, then the nationality, then a creation. The search after it uses the
  // nationality if the name is empty, since an empty name could not find the new row.
  const bool trouve = (!libelle.empty() && PositionnerPaysSurLibelle(libelle)) ||
                      (!long_.empty() && PositionnerPaysSurNationalite(long_)) ||
                      (CreerPays(pays.Valeur("CodePays").Texte.substr(0, 3), libelle, long_) &&
                       (libelle.empty() ? PositionnerPaysSurNationalite(long_) : PositionnerPaysSurLibelle(libelle)));
  return trouve ? TablePays().NumeroCourant() : 0;
}

// The written title wins and is created if unknown. Without one, or if it cannot be stored, the
// kinship code decides: "1", "2" and "0" give the defaults below, and another code gives 0, which
// leaves the guardian's title unchanged.
uint32_t CiviliteSconet(const std::string& libelle, const std::string& codeParente) {
  const std::string texte = TMethodesChaine::Rogner(libelle).substr(0, 20);
  if (!texte.empty() && (RechercherCivilite(texte) || (CreerCivilite(texte) && RechercherCivilite(texte))))
    return TableCivilite().NumeroCourant();
  using C = TCiviliteParDefaut;
  if (codeParente == "1") return DonnerCiviliteParDefaut(C::Monsieur);
  if (codeParente == "2") return DonnerCiviliteParDefaut(C::Madame);
  if (codeParente == "0") return DonnerCiviliteParDefaut(C::MonsieurEtMadame);
  return 0;
}

// Finds or creates the student's birth place and returns its row, or 0 if the town is unknown or
// neither departement nor country is. The linked commune takes precedence over the town typed in
// the student's record.
uint32_t LieuNaissanceSconet(const TArticleDbSconet& eleve) {
  const auto* commune = static_cast<const TArticleDbSconet*>(eleve.Valeur("CommuneNaiss").Lien);
  const std::string ville = commune ? commune->Valeur("LibelleLong").Texte : eleve.Valeur("VilleNaissance").Texte;
  const std::string insee = commune ? commune->Valeur("CodeCommuneInsee").Texte : std::string();
  // The departement: the base keeps two-character codes, those of metropolitan France.
  std::string code;
  uint32_t departement = 0;
  if (const auto* d = static_cast<const TArticleDbSconet*>(eleve.Valeur("DepartementNaiss").Lien)) {
    code = d->Valeur("CodeDepartementInsee").Texte;
    // "069" is looked up as "69" and created if absent. "974" gives no departement row, but the
    // code stays in use for the name of the place.
    if (code.size() == 3 && code <= "095") {
      const std::string court = code.substr(1, 2);
      if (RechercherDepartementParCode(court) ||
          (CreerDepartement(court, d->Valeur("LibelleLong").Texte.substr(0, 30)) && RechercherDepartementParCode(court)))
        departement = TableDepartement().NumeroCourant();
    }
  }
  uint32_t pays = 0;
  // The country counts only if its record has a code; the short label is then used to find it.
  if (const auto* p = static_cast<const TArticleDbSconet*>(eleve.Valeur("Pays").Lien))
    if (!p->Valeur("CodePays").Texte.empty()) pays = PaysSconet(*p, false);
  if (code.empty() && pays == 0) return 0;
  if (ville.empty()) return 0;
  // The departement is part of the name, so "Lyon (69)" is searched for and stored as such. A town
  // without a departement keeps its bare name. The cut to 30 characters comes last and applies to
  // the whole.
  const std::string nom = (code.empty() ? ville : NomLieuNaissanceSconet(ville, code)).substr(0, 30);
  if (!code.empty())
    if (const uint32_t lieu = TLieu::RechercherParNom(nom)) return lieu;
  // A town abroad already made for another student is that student's place too.
  if (!CreerLieu(departement, pays, nom)) return TLieu::RechercherParNom(nom);
  const uint32_t lieu = TableLieu().NumeroCourant();
  // Only a place just created gets the INSEE code here, and only from a linked commune; a place
  // found by name is returned as it is.
  if (!insee.empty()) {
    TArticleLieu article = LieuCourant();
    article.CodePostal.Ecrire(insee.substr(0, 5));
    ModifierLieuCourant(article);
  }
  return lieu;
}

// Gives the class of file records for a name and throws if there is none. The classes are built at
// the first call and kept.
const TClasseArticleSconet& ClasseArticleSconetKOR(const std::string& nom) {
  static const auto classes = [] {
    std::map<std::string, std::unique_ptr<TClasseArticleSconet>> c;
    // Each class makes its records as TArticleDbSconetKOR, which is what brings the transfers
    // above into play. Being held by pointer, a class keeps its address for the whole run, so
    // references to it stay valid.
    for (const TDescriptionArticleSconet& d : DescriptionsArticlesSconet())
      c.emplace(d.Nom, std::make_unique<TClasseArticleSconetProduit<TArticleDbSconetKOR>>(d));
    return c;
  }();
  const auto trouvee = classes.find(nom);
  if (trouvee == classes.end()) throw Exception("Classe SCONET inconnue : " + nom);
  return *trouvee->second;
}

}  // namespace korvale
