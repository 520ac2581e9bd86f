/*
 * Turns the records read from an STS-Web file into entries of the product's base. TablesStsWebKOR
 * ties a record class to its conversion; a record's TransfererDansBase then hands itself, its
 * table and its base to a short-lived TConversionsStsWeb. Results pass between records through
 * NumeroArticleTableXi, so subjects, individuals, divisions and groups must be linked before the
 * services and disciplines that read those numbers. With AvecCorrespondances set, unmatched
 * subjects, teachers, divisions and groups wait in work tables until ApresTransfert settles them;
 * without it, a new base is filled directly.
 */
#include "exchange/national/BaseDbXMLStsWebKOR.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorInformationBase.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/FicheCorrespondanceLum.h"
#include "exchange/national/BaseDbXMLSconetKOR.h"
#include "foundation/text/FormatTexte.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "network/transport/HorlogeTransport.h"

namespace korvale {

// Four rows name a work table, a kind and options, and the same four work tables must be known to
// TravailStsWeb. A row with Aucune still gets a product table, so its records count in the
// progress although they write nothing. The class objects keep references to these rows, so the
// vector must stay static and unchanged.
const std::vector<TDescriptionTableStsWebKOR>& TablesStsWebKOR() {
  using C = TConversionStsWeb;
  static const std::vector<TDescriptionTableStsWebKOR> tables = {
      {"STSEDTUaj", "TArticleDbStsWebSTSEDTUajKOR", C::Etablissement},
      {"STSEDTUajAcademie", "TArticleDbStsWebSTSEDTUajAcademieKOR", C::Academie},
      {"STSEDTAnneeScolaire", "TArticleDbStsWebSTSEDTAnneeScolaireKOR", C::AnneeScolaire},
      {"STSEDTTypeAHE", "TArticleDbStsWebSTSEDTTypesAHEKOR", C::Aucune},
      {"STSEDTCivilite", "TArticleDbStsWebSTSEDTCiviliteKOR", C::Civilite},
      {"STSEDTMefStat4", "TArticleDbStsWebSTSEDTMefStats4KOR", C::Aucune},
      {"STSEDTTauxPond", "TArticleDbStsWebSTSEDTTauxPondsKOR", C::Aucune},
      {"STSEDTModCours", "TArticleDbStsWebSTSEDTModsCoursKOR", C::Aucune},
      {"STSEDTContrat", "TArticleDbStsWebSTSEDTContratsKOR", C::Aucune},
      {"STSEDTMatiere", "TArticleDbStsWebSTSEDTMatieresKOR", C::Matiere, TABLE_MATIERES_A_RAPPROCHER, GFC_Matieres,
       OIL_MajEleves},
      {"STSEDTMef", "TArticleDbStsWebSTSEDTMefKOR", C::MEF},
      {"STSEDTMefAppartenance", "TArticleDbStsWebSTSEDTMefAppartenanceKOR", C::Aucune},
      {"STSEDTProgramme", "TArticleDbStsWebSTSEDTProgrammesKOR", C::Aucune},
      {"STSEDTIndividu", "TArticleDbStsWebSTSEDTIndividusKOR", C::Individu, TABLE_INDIVIDUS_A_RAPPROCHER,
       GFC_Professeurs, OIL_MajProfesseurs},
      {"STSEDTProfesseurPrincipal", "TArticleDbStsWebSTSEDTProfesseurPrincipalKOR", C::Aucune},
      {"STSEDTDisciplineProfesseur", "TArticleDbStsWebSTSEDTDisciplineProfesseurKOR", C::Discipline},
      {"STSEDTDivision", "TArticleDbStsWebSTSEDTDivisionKOR", C::Division, TABLE_DIVISIONS_A_RAPPROCHER, GFC_Classes,
       OIL_MajEleves},
      {"STSEDTGroupe", "TArticleDbStsWebSTSEDTGroupesKOR", C::Groupe, TABLE_GROUPES_A_RAPPROCHER, GFC_Groupes,
       OIL_MajEleves},
      {"STSEDTService", "TArticleDbStsWebSTSEDTServiceKOR", C::Service},
      {"STSEDTDivisionAppartenance", "TArticleDbStsWebSTSEDTDivisionAppartenanceKOR", C::Aucune},
  };
  return tables;
}

// Boxes of the file choice, matched by position with the Cases flags of TChoixFichierStsWeb.
// Reordering the rows changes which classes a flag governs. One box can cover several classes:
// clearing "MEF" ignores the MEFs, the programmes and the MEF memberships together.
const std::vector<TCaseStsWeb>& CasesStsWeb() {
  static const std::vector<TCaseStsWeb> cases = {
      {"MEF", {"STSEDTMef", "STSEDTProgramme", "STSEDTMefAppartenance"}},
      {"Enseignants", {"STSEDTIndividu", "STSEDTProfesseurPrincipal"}},
      {"Classe", {"STSEDTDivision"}},
      {"Services", {"STSEDTService"}},
      {"Groupes", {"STSEDTGroupe"}},
  };
  return cases;
}

// One shared, modifiable set of hooks for the whole program: whatever is assigned through this
// reference is what the next ChoisirFichiers calls.
TServicesImportStsWeb& ServicesImportStsWeb() {
  static TServicesImportStsWeb services;
  return services;
}

// The literals are cut after an escape such as \xE9 because a hexadecimal escape swallows every
// hex digit that follows, and the "c" of "cup" is one. Every box starts checked, with as many
// flags as CasesStsWeb has rows.
TChoixFichierStsWeb ChoixFichierStsWebInitial(const std::string& dossier) {
  return {dossier,
          "R\xE9" "cup\xE9rer les donn\xE9" "es depuis STSWEB",
          "Fichiers xml (*.xml)|*.XML",
          "Donn\xE9" "es STSWEB que vous souhaitez r\xE9" "cup\xE9rer dans KORVALE",
          {},
          std::vector<bool>(CasesStsWeb().size(), true)};
}

// Converts decimal hours into grid places, always an even number, or none when the input is out of
// range. With 4 places per hour, 1.5 h gives 150 hundredths, then 1 * 4 + 50 / 25 = 6 places.
std::optional<int32_t> ConvertirHeuresStsWeb(double heures, int32_t unites) {
  // The limit of 100 places keeps the divisor 100 / unites at 1 or more, and the limit of 10000
  // hours keeps the result within 32 bits. NaN and infinities are refused before the rounding,
  // which has no defined result for them.
  if (unites <= 0 || unites > 100 || !std::isfinite(heures) || heures < 0 || heures > 10000) return std::nullopt;
  // Rounding to whole hundredths first keeps binary fractions out of the divisions: an hour count
  // stored as slightly less than 1.15 still gives 115.
  const int64_t centiemes = std::llround(heures * 100);
  const int64_t volume = (centiemes / 100) * unites + (centiemes % 100) / (100 / unites);
  // An odd volume drops to the even number below: at 4 places per hour, 1.75 h makes 7 places and
  // is returned as 6.
  return static_cast<int32_t>(volume % 2 ? volume - 1 : volume);
}

namespace {

// A product record class: the family's description, the product's name and its table's row.
class TClasseArticleStsWebKOR : public TClasseArticleSconetProduit<TArticleDbStsWebKOR> {
 public:
  TClasseArticleStsWebKOR(const TClasseArticleSconet& famille, const TDescriptionTableStsWebKOR& table)
      : TClasseArticleSconetProduit(famille.Description), Table(table) {}
  std::string Nom() const override { return Table.Produit; }
  // A reference, not a copy: the row has to outlive this class object, which the static vector of
  // TablesStsWebKOR ensures.
  const TDescriptionTableStsWebKOR& Table;
};

// Finds the product class by the family's class name, which is the map key, while Nom() answers
// with the product's name. The map is filled once and never changed, so the returned pointers stay
// valid. A name without a row gives null, and the caller then keeps the family's table.
const TClasseArticleStsWebKOR* ClasseProduitStsWeb(const std::string& nom) {
  static const std::map<std::string, TClasseArticleStsWebKOR> classes = [] {
    std::map<std::string, TClasseArticleStsWebKOR> m;
    for (const TDescriptionTableStsWebKOR& t : TablesStsWebKOR())
      m.emplace(t.Classe, TClasseArticleStsWebKOR(ClasseArticleStsWeb(t.Classe), t));
    return m;
  }();
  const auto it = classes.find(nom);
  return it == classes.end() ? nullptr : &it->second;
}

// The base table a work table's entities are linked to, and where the link is.
struct TTravailStsWeb {
  int32_t Table;
  // Byte offset of the link inside the work record, so that ApresTransfert can read it without
  // knowing which of the four record types it holds.
  size_t OffsetLien;
  TTableDomaine& (*Base)();
};
const TTravailStsWeb* TravailStsWeb(int32_t table) {
  static const TTravailStsWeb travaux[] = {
      {TABLE_MATIERES_A_RAPPROCHER, offsetof(TMatiereARapprocher, Lien), &TableMatiere},
      {TABLE_INDIVIDUS_A_RAPPROCHER, offsetof(TIndividuARapprocher, Lien), &TableProfesseur},
      {TABLE_DIVISIONS_A_RAPPROCHER, offsetof(TDivisionARapprocher, Lien), &TableClasse},
      {TABLE_GROUPES_A_RAPPROCHER, offsetof(TGroupeARapprocher, Lien), &TableGroupe},
  };
  for (const TTravailStsWeb& t : travaux)
    if (t.Table == table) return &t;
  return nullptr;
}

// A record of a work table, from a blank buffer; false when it was not added.
template <class A, class Remplir>
bool AjouterATravail(int32_t numero, Remplir&& remplir) {
  PXi table = TableImportation(numero);
  if (!table) return false;
  // Clearing the whole record matters beyond tidiness: a link left at 0 is how ApresTransfert
  // recognises an entity that was not matched.
  std::memset(table, 0, sizeof(A));
  remplir(*reinterpret_cast<A*>(table));
  return AjouterXi(table);
}

// Gives null when the property links to nothing, so callers test the result before using it.
TArticleDbSconet* LienStsWeb(const TArticleDbSconet& article, const char* propriete) {
  return static_cast<TArticleDbSconet*>(article.Valeur(propriete).Lien);
}

std::string MajusculesStsWeb(std::string texte) {
  // The cast to unsigned char is required: accented bytes may be negative as plain char, and
  // toupper is undefined for such values.
  for (char& c : texte) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return texte;
}

// The conversions, each on the record `a` of the table `t` of base `b`; the status or none.
class TConversionsStsWeb {
 public:
  TConversionsStsWeb(TArticleDbStsWebKOR& a, TTableDbXMLStsWebKOR& t, TBaseDbXMLStsWebKOR& b) : a_(a), t_(t), b_(b) {}

  TErreurStatut* Executer(TConversionStsWeb conversion) {
    // One operation per conversion; no default, so the compiler names a conversion left out.
    switch (conversion) {
      case TConversionStsWeb::Aucune: return Aucune();
      case TConversionStsWeb::Etablissement: return Etablissement();
      case TConversionStsWeb::Academie: return Academie();
      case TConversionStsWeb::AnneeScolaire: return Annee();
      case TConversionStsWeb::Civilite: return Civilite();
      case TConversionStsWeb::Matiere: return Matiere();
      case TConversionStsWeb::MEF: return MEF();
      case TConversionStsWeb::Individu: return Individu();
      case TConversionStsWeb::Discipline: return Discipline();
      case TConversionStsWeb::Division: return Division();
      case TConversionStsWeb::Groupe: return Groupe();
      case TConversionStsWeb::Service: return Service();
    }
    return nullptr;
  }

 private:
  std::string Texte(const char* propriete) const { return a_.Valeur(propriete).Texte; }
  // Stores the number of the table's current record, so it must come right after the search or
  // creation that positioned the table, before anything else moves it.
  TErreurStatut* Lier(TTableDomaine& table) {
    a_.NumeroArticleTableXi = table.NumeroCourant();
    return nullptr;
  }
  TErreurStatut* Echec(const std::string& detail) const { return a_.ErreurTransfert(detail); }
  // Retrieving: the entity found in the base is linked; otherwise the record waits in its
  // table's work table under the next sequence number (a refused insertion warns).
  template <class A, class Remplir>
  TErreurStatut* LierOuAttendre(bool trouve, TTableDomaine& table, const std::string& nom, Remplir&& remplir) {
    if (trouve) return Lier(table);
    // The record is noted as waiting before the insertion is tried. If the insertion is refused,
    // the number has no counterpart in the work table and ApresTransfert passes over it.
    const uint32_t sequence = t_.NouvelleSequence(&a_);
    const bool ajoute = AjouterATravail<A>(t_.Description.TableTravail, [&](A& e) {
      e.Ident = sequence;
      remplir(e);
    });
    return ajoute ? nullptr : Echec(nom);
  }

  TErreurStatut* Aucune() { return nullptr; }

  TErreurStatut* Academie() {
    ModifierParametreTexte(0x80020005, Texte("Libelle").substr(0, 30));
    return nullptr;
  }

  TErreurStatut* Annee() {
    ModifierParametreTexte(CodeModifierLibelleAnneeScolaire, std::to_string(a_.Valeur("Annee").Cardinal).substr(0, 12));
    return nullptr;
  }

  TErreurStatut* Etablissement() {
    const std::pair<uint32_t, std::string> valeurs[] = {
        {0x80020001, (Texte("DenomPrinc") + " " + Texte("DenomCompl")).substr(0, 255)},
        {CodeModifierNomEtablissement, (Texte("CodeCategorie") + " " + Texte("DenomCompl")).substr(0, 255)},
        {0x80020002, Texte("Adresse").substr(0, 255)},
        {0x80020003, Texte("CodePostal").substr(0, 10)},
        {0x80020004, Texte("Commune").substr(0, 30)},
        {0x80020007, Texte("Telephone").substr(0, 20)},
        {0x8002000a, Texte("Code").substr(0, 8)},
    };
    for (const auto& [code, texte] : valeurs) ModifierParametreTexte(code, texte);
    return nullptr;
  }

  // Retrieving, every civility of the file is also kept in the imported civilities under its
  // row's number (the number the file's individuals name it by), with the base civility found
  // (none: 0), so the teachers created after the correspondence window take theirs.
  TErreurStatut* Civilite() {
    const std::string libelle = Texte("LibelleCourt");
    // The table is tested first, so no search runs without it. A missing table and an unknown
    // civility end the same way, with link 0 and a warning.
    const bool trouvee = TableCivilite().Xi() && RechercherCivilite(libelle.substr(0, 20));
    if (b_.AvecCorrespondances)
      AjouterATravail<TCiviliteImportee>(TABLE_CIVILITES_IMPORTEES, [&](TCiviliteImportee& c) {
        // Rows count from 0, so adding 1 leaves 0 free to mean "no civility". Individu computes
        // the same Ligne + 1 for its own civility; the two formulas must change together.
        c.Ident = static_cast<uint32_t>(a_.Ligne + 1);
        c.Lien = trouvee ? TableCivilite().IdentCourant() : 0;
        c.Nom.Ecrire(libelle.substr(0, 15));
      });
    if (trouvee) return Lier(TableCivilite());
    return Echec("civilit\xE9 " + libelle);
  }

  TErreurStatut* Matiere() {
    const std::string code = Texte("CodeGestion").substr(0, 16), libelle = Texte("LibelleCourt").substr(0, 30);
    if (TableMatiere().Xi() == nullptr) return Echec(libelle);
    if (b_.AvecCorrespondances)
      return LierOuAttendre<TMatiereARapprocher>(RechercherMatiereParLibelleEtCode(libelle, code), TableMatiere(),
                                                 libelle, [&](TMatiereARapprocher& m) {
                                                   m.Code.Ecrire(code);
                                                   m.Libelle.Ecrire(libelle);
                                                   m.Couleur = 0xFFFF;
                                                 });
    // When creation is refused, the search picks up a subject that already has this label and
    // code, so a repeated subject in the file is linked instead of failing.
    if (CreerMatiere(libelle, code, 0, false, 0xFFFF) || RechercherMatiereParLibelleEtCode(libelle, code))
      return Lier(TableMatiere());
    return Echec(libelle);
  }

  TErreurStatut* MEF() {
    const std::string formation = Texte("Formation").substr(0, 6), specialite = Texte("Specialite").substr(0, 6);
    const std::string libelle = Texte("LibelleEdition").substr(0, 40);
    if (TableMEF().Xi() == nullptr) return Echec(Texte("Code"));
    // A MEF the base has already (its two codes) takes the file's label rather than a second MEF
    // of the same codes being made under the new label.
    if (!RechercherMEF(formation, specialite)) {
      if (CreerMEF(formation, specialite, libelle)) return Lier(TableMEF());
      return Echec(Texte("Code"));
    }
    // The record is written only when the label differs. The change is made on a copy, which is
    // then passed to the table as bytes, so the base alters only if ModifierArticle accepts it.
    if (MEFCourant().Libelle.Lire() != libelle) {
      TArticleMEF m = MEFCourant();
      m.Libelle.Ecrire(libelle);
      if (!TableMEF().ModifierArticle(OctetsArticle(m))) return Echec(Texte("Code"));
    }
    return Lier(TableMEF());
  }

  // A teacher: "LOCAL", or "EPP" with no function or the function "ENS" or "FIJ".
  bool EstProfesseur() const {
    const std::string type = MajusculesStsWeb(Texte("TypeRessource")), fonction = MajusculesStsWeb(Texte("Fonction"));
    return type == "LOCAL" || (type == "EPP" && (fonction.empty() || fonction == "ENS" || fonction == "FIJ"));
  }

  TErreurStatut* Individu() {
    const std::string nom = Texte("NomUsage").substr(0, 30), prenom = Texte("Prenom").substr(0, 16);
    TTableDomaine& professeurs = TableProfesseur();
    if (!EstProfesseur()) {
      const std::string fonction = MajusculesStsWeb(Texte("Fonction"));
      // Other staff are left out without a warning when retrieving, and the head ("DIR") is left
      // out in both modes. In a new base, "EDU" with a grade containing "CPE" becomes a staff
      // member, and the rest are reported by name and function.
      if (b_.AvecCorrespondances || fonction == "DIR") return nullptr;
      if (fonction == "EDU" && MajusculesStsWeb(Texte("Grade")).find("CPE") != std::string::npos) return Cpe(nom, prenom);
      return Echec(nom + " " + prenom + " (" + Texte("Fonction") + ")");
    }
    if (professeurs.Xi() == nullptr) return Echec(nom);
    if (b_.AvecCorrespondances) {
      const TArticleDbSconet* civilite = LienStsWeb(a_, "Civilite");
      // A teacher found by name but marked historical does not count as a match, so the record
      // waits for the correspondence window like an unknown one. The historical test comes second
      // because it looks at the teacher the search has just reached.
      return LierOuAttendre<TIndividuARapprocher>(
          RechercherProfesseurParNom(nom, prenom) && !EstProfesseurHistorique(), professeurs, nom,
          [&](TIndividuARapprocher& p) {
            p.Civilite = civilite ? static_cast<uint32_t>(civilite->Ligne + 1) : 0;
            p.Nom.Ecrire(nom);
            p.Prenom.Ecrire(prenom);
            p.Occurrences = 1;
            p.Drapeau = 1;
          });
    }
    if (!CreerProfesseur(nom, prenom)) return nullptr;
    Lier(professeurs);
    // A civility of 0 means none was recognised, and the teacher then keeps the one given at
    // creation.
    if (const uint32_t civilite = CiviliteBase()) ModifierCiviliteProfesseur(civilite);
    return nullptr;
  }

  // The base civility of the individual's civility code ("1" Mr, "2" Mrs, "3" Miss), 0: none.
  uint32_t CiviliteBase() const {
    static const std::pair<const char*, TCiviliteParDefaut> civilites[] = {
        {"1", TCiviliteParDefaut::Monsieur}, {"2", TCiviliteParDefaut::Madame}, {"3", TCiviliteParDefaut::Mademoiselle}};
    if (const TArticleDbSconet* civilite = LienStsWeb(a_, "Civilite"))
      for (const auto& [code, genre] : civilites)
        if (civilite->Valeur("Code").Texte == code) return DonnerCiviliteParDefaut(genre);
    return 0;
  }

  // A school life counsellor becomes a staff member with the "CPE" function when the base has
  // one. The record stays unlinked: a link names a teacher, which a staff member is not.
  TErreurStatut* Cpe(const std::string& nom, const std::string& prenom) {
    if (TableAgent().Xi() == nullptr || !CreerAgent(nom, prenom)) return Echec(nom + " " + prenom);
    if (const uint32_t civilite = CiviliteBase()) ModifierCiviliteAgentCourant(civilite);
    if (TableFonction().Xi())
      if (const uint32_t fonction = DonnerFonctionDeLibelle("CPE", 0)) ModifierFonctionAgentCourant(fonction);
    return nullptr;
  }

  // The teacher base record of the record's individual, 0 when none.
  uint32_t ProfesseurDe(const TArticleDbSconet* individu) const {
    return individu && b_.TableStsWeb("STSEDTIndividu") ? individu->NumeroArticleTableXi : 0;
  }

  // Retrieving, the discipline must already exist and takes the file's label. In a new base it is
  // created when its code is unknown, and one found by code keeps its label. Either way the record
  // is linked before the teacher is updated, since the teacher receives that very link.
  TErreurStatut* Discipline() {
    const std::string code = Texte("CodeDiscipline").substr(0, 8), libelle = Texte("Libelle").substr(0, 15);
    if (TableDiscipline().Xi() == nullptr) return Echec(code);
    if (b_.AvecCorrespondances) {
      if (!RechercherDisciplineParCode(code)) return Echec(code);
      Lier(TableDiscipline());
      if (!ModifierLibelleDisciplineCourante(libelle)) return Echec(code);
    } else {
      if (!RechercherDisciplineParCode(code) && !CreerDiscipline(code, libelle)) return Echec(code);
      Lier(TableDiscipline());
    }
    // Relies on the individuals having been transferred earlier: an individual still unlinked
    // yields 0, and the discipline is then kept without being given to a teacher.
    if (const uint32_t professeur = ProfesseurDe(LienStsWeb(a_, "Individu")))
      ModifierDisciplineProfesseurDeReference(professeur, a_.NumeroArticleTableXi);
    return nullptr;
  }

  TErreurStatut* Division() {
    const std::string nom = Texte("Code").substr(0, 30);
    if (TableClasse().Xi() == nullptr) return Echec(nom);
    // Retrieving stops here, found or waiting, so the principal teacher below is set only when a
    // new base is being filled.
    if (b_.AvecCorrespondances)
      return LierOuAttendre<TDivisionARapprocher>(PositionnerClasseSurNom(nom), TableClasse(), nom,
                                                  [&](TDivisionARapprocher& d) { d.Nom.Ecrire(nom); });
    if (!CreerClasse(nom)) return Echec(nom);
    Lier(TableClasse());
    // The file's principal teacher of this division, when the teacher was brought in.
    TTableDbXML* principaux = b_.TableStsWeb("STSEDTProfesseurPrincipal");
    if (!principaux) return nullptr;
    // The index is searched with the right-trimmed division name, and only the first record found
    // is used when several teachers are listed for one division.
    const auto trouves = principaux->Chercher(principaux->NumeroIndex("CodeIndividuStructure"), RognerDroiteSconet(nom));
    if (trouves.empty()) return nullptr;
    if (const uint32_t professeur = ProfesseurDe(LienStsWeb(static_cast<TArticleDbSconet&>(*trouves.front()), "Individu")))
      TableClasse().SurReference(a_.NumeroArticleTableXi,
                                 [&] { return ModifierPremierProfesseurPrincipalClasse(professeur); });
    return nullptr;
  }

  TErreurStatut* Groupe() {
    const std::string nom = Texte("Code").substr(0, 16);
    if (TableGroupe().Xi() == nullptr) return Echec(nom);
    if (b_.AvecCorrespondances)
      return LierOuAttendre<TGroupeARapprocher>(PositionnerGroupeSurNom(nom), TableGroupe(), nom,
                                                [&](TGroupeARapprocher& g) { g.Nom.Ecrire(nom); });
    // The search after a refused creation lets a group name that comes twice, perhaps only once
    // cut to 16 characters, link to the group already there.
    if (CreerGroupe(nom) || PositionnerGroupeSurNom(nom)) return Lier(TableGroupe());
    return Echec(nom);
  }

  // Creates one service per teacher of the record, all sharing one model that holds the subject
  // and either the class or the group. A failure returns at once and leaves the services of the
  // earlier teachers in place. With no teachers listed, nothing is created.
  TErreurStatut* Service() {
    TArticleDbSconet* matiere = LienStsWeb(a_, "Matiere");
    TArticleDbSconet* structure = LienStsWeb(a_, "Structure");
    if (TableService().Xi() == nullptr) return Echec("services");
    // Both ends must already be linked to the base: a number of 0 means that the subject or
    // structure was never matched or created, and a service cannot refer to it.
    if (!matiere || !matiere->NumeroArticleTableXi || !structure || !structure->NumeroArticleTableXi)
      return Echec("mati\xE8re ou structure absente");
    TArticleService modele{};
    InitialiserArticleService(modele);
    modele.ServiceMatiere = 1;
    modele.Matiere = matiere->NumeroArticleTableXi;
    (a_.Valeur("EstGroupe").Booleen ? modele.Groupe : modele.Classe) = structure->NumeroArticleTableXi;
    for (TArticleDbXML* e : a_.Valeur("Enseignants").Liste) {
      auto& enseignant = static_cast<TArticleDbSconet&>(*e);
      TArticleDbSconet* individu = LienStsWeb(enseignant, "Individu");
      // A teacher missing from the file's individuals is only traced, and the others go on. An
      // individual that is present but not linked to the base stops the record instead.
      if (!individu) {
        b_.Tracer(1,
                  FormaterTexte("L'individu r\xE9" "alisant le service n'est pas dans la liste des individus (DUREE=%s)",
                                {std::to_string(enseignant.Valeur("HeuresAgent").Reel)}),
                  false);
        continue;
      }
      if (!individu->NumeroArticleTableXi) return Echec("individu " + std::to_string(individu->Valeur("Id").Entier));
      // The hours come from the service record itself, so each teacher receives the full volume;
      // the teacher's own HeuresAgent appears only in the trace above.
      const std::optional<int32_t> volume = ConvertirHeuresStsWeb(a_.Valeur("Heure").Reel, ParametresBase().GrilleHoraire.PlacesParHeure);
      if (!volume) return Echec("volume horaire");
      modele.Professeur = individu->NumeroArticleTableXi;
      modele.VolumeHoraire = *volume;
      TTableDomaine::TPosition position(TableService());
      if (CreerService(modele, {}, true)) {
        a_.NumeroArticleTableXi = TableService().NumeroCourant();
        // Records the first volume of the new service, so that a later record for the same service
        // adds to it rather than replacing it.
        b_.AjouterVolumeService(a_.NumeroArticleTableXi, *volume);
        continue;
      }
      // Reached when creation is refused: the service with the same subject, class, teacher and
      // group is looked up and updated instead. If there is none, the refusal had another cause
      // and is reported.
      if (!RechercherService(1, modele.Matiere, modele.Classe, modele.Professeur, modele.Groupe))
        return Echec("service");
      TArticleService existant = ServiceCourant();
      // The total comes from this run's tally, not from the stored record. If an earlier record
      // gave 6 places and this one gives 4, the service is written with 10.
      existant.VolumeHoraire = b_.AjouterVolumeService(TableService().NumeroCourant(), *volume);
      if (!ModifierArticleService(existant)) return Echec("service");
      // With several teachers the record ends up linked to the service of the last one handled.
      a_.NumeroArticleTableXi = TableService().NumeroCourant();
    }
    return nullptr;
  }

  TArticleDbStsWebKOR& a_;
  TTableDbXMLStsWebKOR& t_;
  TBaseDbXMLStsWebKOR& b_;
};

}  // namespace

TErreurStatut* TArticleDbStsWebKOR::TransfererDansBase() {
  auto* base = dynamic_cast<TBaseDbXMLStsWebKOR*>(Base);
  const auto* classe = dynamic_cast<const TClasseArticleStsWebKOR*>(&Classe);
  auto* table = base ? dynamic_cast<TTableDbXMLStsWebKOR*>(base->DonnerTable(&Classe)) : nullptr;
  // A record whose base, class or table is not the product's is skipped without a status. This
  // test must stay ahead of the dereferences below.
  if (!base || !classe || !table) return nullptr;
  // Advances before converting, so a record that fails or writes nothing still counts towards the
  // maximum computed by TransfererVersBase.
  base->AvancerProgression();
  return TConversionsStsWeb(*this, *table, *base).Executer(classe->Table.Conversion);
}

TTableDbXMLStsWebKOR::TTableDbXMLStsWebKOR(const TClasseArticleDbXML& classe, TBaseDbXMLStsWebKOR& base,
                                           const TDescriptionTableStsWebKOR& description)
    : TTableDbXML(classe, base), Description(description) {}

// Numbers start at 1 after each AvantTransfert. The number is both the Ident of the work record
// and the key that leads ApresTransfert back to this article.
uint32_t TTableDbXMLStsWebKOR::NouvelleSequence(TArticleDbXML* article) {
  enAttente_[article] = ++sequence_;
  return sequence_;
}

TErreurStatut* TTableDbXMLStsWebKOR::AvantTransfert() {
  // Restarting the numbers and emptying the waiting list go together: an old entry could otherwise
  // match a new work record bearing the same number.
  sequence_ = 0;
  enAttente_.clear();
  return nullptr;
}

// Runs the matching of the work table, then carries the links it produced back to the waiting
// records. Tables without a work table leave at once. In a new base no record waits, so the loop
// has nothing to do.
TErreurStatut* TTableDbXMLStsWebKOR::ApresTransfert() {
  const TTravailStsWeb* travail = TravailStsWeb(Description.TableTravail);
  if (!travail) return nullptr;
  // Must precede the loop, because the links read there are filled in by this matching.
  TErreurStatut* statut =
      RapprocherEntitesImport(Description.TableTravail, Description.Genre, SC_StsWeb, Description.Options);
  // The records the window linked take their base entity.
  PXi table = TableImportation(Description.TableTravail);
  for (const auto& [article, sequence] : enAttente_) {
    if (!table || !RechercherImporte(table, sequence)) continue;
    uint32_t ident = 0;
    // Copies the link out by bytes, as the record type is known here only by its offset and the
    // address need not suit a direct 32-bit read.
    std::memcpy(&ident, table + travail->OffsetLien, sizeof ident);
    if (ident == 0) continue;
    // The work record holds an entity identifier, while the articles hold table numbers; this
    // turns one into the other, so that Discipline and Service can use it.
    article->NumeroArticleTableXi = travail->Base().DonnerReference(ident);
    // A refused update is released and the loop continues; the status returned at the end is that
    // of the matching alone.
    if (TErreurStatut* refus = Modifier(article)) refus->Free();
  }
  return statut;
}

TTableDbXML* TBaseDbXMLStsWebKOR::AdapterDefinitionTable(const TClasseArticleSconet& classe) {
  // Classes with a row in TablesStsWebKOR get the product's table, and the others fall back to the
  // table the family would build.
  if (const TClasseArticleStsWebKOR* produit = ClasseProduitStsWeb(classe.Description.Nom))
    return new TTableDbXMLStsWebKOR(*produit, *this, produit->Table);
  return TBaseDbXMLStsWeb::AdapterDefinitionTable(classe);
}

bool TBaseDbXMLStsWebKOR::ChoisirFichiers(std::vector<std::unique_ptr<TFichierXML>>& fichiers,
                                          const std::string& dossier) {
  TServicesImportStsWeb& services = ServicesImportStsWeb();
  TChoixFichierStsWeb choix = ChoixFichierStsWebInitial(dossier);
  // Without a hook, with a refusal, or with no declared file, the choice counts as cancelled and
  // nothing has been changed yet.
  if (!services.ChoisirFichier || !services.ChoisirFichier(choix) || fichiers.empty()) return false;
  fichiers.front()->Selectionne = true;
  fichiers.front()->NomFichier = choix.NomFichier;
  // Cleared first, so the boxes of an earlier run do not linger. A flag missing from the answer
  // counts as checked: with 3 flags returned, the last two boxes keep their classes.
  ClassesIgnorees.clear();
  for (size_t i = 0; i < CasesStsWeb().size(); ++i)
    if (i < choix.Cases.size() && !choix.Cases[i])
      for (const char* classe : CasesStsWeb()[i].Classes) ClassesIgnorees.push_back(&ClasseArticleStsWeb(classe));
  // Only an import without correspondences needs a new base. The hook takes precedence over the
  // default creation, and a refusal from either one cancels the import.
  if (!AvecCorrespondances) {
    const bool enregistree = services.EnregistrerNouvelleBase ? services.EnregistrerNouvelleBase()
                                                              : TGestionnaireFichier::CreerNouvelleBaseSous(0);
    if (!enregistree) return false;
  }
  // Opened last, once no refusal is possible any more; Importer closes it.
  modification_.emplace(1, 0, 2);
  return true;
}

TErreurStatut* TBaseDbXMLStsWebKOR::TransfererVersBase() {
  IPatienceImport& patience = DonnerFichePatience();
  // Hides the progress window on every way out of this function, including an exception.
  struct TMasquer {
    IPatienceImport& patience;
    ~TMasquer() { patience.Afficher(false); }
  } masquer{patience};
  patience.Afficher(true);
  patience.DefinirPosition(0);
  patience.DefinirMessage("Import dans KorVale ...");
  int32_t maximum = 0;
  // Counts just the tables whose records advance the progress, leaving out the ignored ones, so
  // that the bar can reach its end.
  for (TTableDbXML* table : Tables())
    if (dynamic_cast<TTableDbXMLStsWebKOR*>(table) && !EstTableIgnoree(*table)) maximum += table->Nombre();
  patience.DefinirMaximum(maximum);
  return TBaseDbXMLStsWeb::TransfererVersBase();
}

int32_t TBaseDbXMLStsWebKOR::AjouterVolumeService(uint32_t service, int32_t volume) {
  // The first time in this run the service takes the volume (one that existed before the run
  // forgets its old volume); later, the volumes add up.
  const auto [it, nouveau] = volumes_.try_emplace(service, volume);
  // If a service first receives 6 and then 4, the tally is 10, and that total is what Service
  // writes.
  if (!nouveau) it->second += volume;
  return it->second;
}

void TBaseDbXMLStsWebKOR::Importer(bool& annule) {
  // The tally belongs to a single run; kept over, it would add the old volumes to the new ones.
  volumes_.clear();
  // Destructors run in reverse order, so the work tables declared below go first and the
  // modification is closed after them. Resetting is harmless when the choice was cancelled and
  // none was opened.
  struct TFermer {
    std::optional<TModificationBase>& modification;
    ~TFermer() { modification.reset(); }
  } fermer{modification_};
  TTablesTravailImport tables(false);
  TBaseDbXMLStsWeb::Importer(annule);
}

// Returns false only for a cancelled import, which is neither saved nor journaled. One that ended
// on a failure still returns true; the journal tells them apart, for example "1" for a completed
// retrieval and "-1:1" for a failed one.
bool ExecuterImportStsWeb(bool recuperer, const std::function<bool()>& enregistrer) {
  TBaseDbXMLStsWebKOR base;
  base.AvecCorrespondances = recuperer;
  bool annule = false;
  base.Importer(annule);
  if (annule) return false;
  if (enregistrer) enregistrer();
  // An import that ended on a failure is journaled as one ("-1:" before the code), as SCONET's.
  const std::string code = recuperer ? "1" : "0";
  AjouterInformationBase(GIB_StsWeb, base.Echec ? "-1:" + code : code, HorlogeMuraleSysteme().Maintenant());
  return true;
}

KORVALE_ATTEINDRE_CROCHETS(BaseDbXMLStsWebKOR_ServicesImportStsWeb, ServicesImportStsWeb())

}  // namespace korvale
