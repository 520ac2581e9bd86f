// The text importers of subjects, classes and groups: each is its table of fields and its
// line operation. A line finds its record by its key, creates it when missing, then writes the
// optional attributes the line gives; nothing is written while previewed.
#include "domain/grades/KorSousMatiere.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationGroupeClasse.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorClasseParcours.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "exchange/bases/ImportationASCII.h"

namespace korvale {

namespace {

using G = TGenreChampASCII;

// --- Subjects ---

const TDescriptionChampASCII CHAMPS_MATIERE[] = {
    {"CODE", G::Chaine, true, 16, "KorImportExportCodeMatiere"},
    {"LIBELLE", G::Chaine, true, 30, "KorImportExportLibelleMatiere", "KorImportExportLibelleStd"},
    {"LIBELLELONG", G::Chaine, false, 65, "KorImportExportLibelleLongMatiere", "KorImportExportLibelleLongMatiereStd"},
    {"EQUIVALENCE", G::Chaine, false, 30, "KorImportExportEquivalenceMatiere", "KorImportExportEquivalenceMatiereStd"},
};

// A subject is looked up by its label and code together. On an existing one the line can change
// only the equivalence family; on a missing one the family goes in at creation, so no second write
// is needed.
class TImportASCIIMatiere : public TImportationASCII {
 public:
  // The names in the table are the keys that ValeurChaine and EstRenseigne take in ImporterLigne,
  // so a column renamed in one place has to be renamed in the other. LibelleDonnees is the heading
  // under which creations and modifications are counted.
  void DeclarerChamps() override {
    DeclarerChampsDecrits(CHAMPS_MATIERE);
    LibelleDonnees = TexteCleImport("KorImportASCIIMatiere");
  }
  std::string DonnerLibelleType() const override { return TexteCleImport("KorImportExportMatiere"); }

  void ImporterLigne(int32_t, TCorrespondanceImport&) override {
    // This test comes before everything else because TrouverOuCreer can itself create a record,
    // here an equivalence, and a preview must leave the base as it is.
    if (EnSimulation) return;
    const std::string code = ValeurChaine("CODE"), libelle = ValeurChaine("LIBELLE");
    const bool avecEquivalence = EstRenseigne("EQUIVALENCE");
    uint32_t famille = 0;
    if (avecEquivalence) {
      const std::string equivalence = ValeurChaine("EQUIVALENCE");
      famille = TrouverOuCreer(rEquivalenceMatiere, {{equivalence, equivalence}}, 0);
    }
    if (RechercherMatiereParLibelleEtCode(libelle, code)) {
      // Counted only when the line gives a family, the family differs from the stored one and the
      // change is accepted, so importing the same line again counts nothing.
      if (avecEquivalence && MatiereCourante().MetaMatiere != famille && ModifierMetaMatiereDeMatiere(famille))
        CompterModification(LibelleDonnees, 1);
      return;
    }
    if (CreerMatiere(libelle, code, famille, false, 0xFFFF)) CompterCreation(LibelleDonnees, 1);
  }
};

// --- Classes ---

const TDescriptionChampASCII CHAMPS_CLASSE[] = {
    {"NOM", G::Chaine, true, 30, "KorImportExportNomClasse"},
    {"NIVEAU", G::Chaine, false, 10, "KorImportExportNiveauClasse"},
    {"NOTATION", G::TypeDecoupage, false, -1, "KorImportExportNotationClasse"},
    {"PROFPRINC1", G::Chaine, false, 68, "KorImportExportPP1Classe"},
    {"PROFPRINC2", G::Chaine, false, 68, "KorImportExportPP2Classe"},
    {"BULLETIN", G::Chaine, false, 20, "KorImportExportBulletinClasse"},
    {"RELEVE", G::Chaine, false, 16, "KorImportExportReleveClasse"},
    {"CONSEIL", G::Date, false, -1, "KorImportExportConseilClasse"},
};

// The name is the key of a class. Each optional column is then handled on its own: its value is
// converted or resolved to a record number, and the change is applied with the class made current
// again.
class TImportASCIIClasse : public TImportationASCII {
 public:
  void DeclarerChamps() override {
    DeclarerChampsDecrits(CHAMPS_CLASSE);
    LibelleDonnees = TexteCleImport("KorImportASCIIClasse");
  }
  std::string DonnerLibelleType() const override { return TexteCleImport("KorImportExportClasse"); }

  void ImporterLigne(int32_t, TCorrespondanceImport& correspondance) override {
    if (EnSimulation) return;
    bool cree = false;
    if (!PositionnerClasseSurNom(ValeurChaine("NOM"))) {
      // A refused creation abandons the line before any level, template or teacher is created on
      // its behalf.
      if (!CreerClasse(ValeurChaine("NOM"))) return;
      cree = true;
      CompterCreation(LibelleDonnees, 1);
    }
    const uint32_t classe = TableClasse().NumeroCourant();
    // Each resolver may move its own table only; the class is made current again before a change.
    const auto surClasse = [&](const std::function<bool()>& changement) {
      TableClasse().SurReference(classe, changement);
    };
    if (EstRenseigne("NIVEAU")) {
      const uint32_t niveau = TrouverOuCreer(rNiveau, {{ValeurChaine("NIVEAU")}}, ClasseDe(classe).Niveau);
      surClasse([&] { return ModifierNiveauClasse(niveau); });
    }
    // Unlike the text columns, this one is tested on its mapping and not on the line's own value:
    // once the column is mapped, each line writes the notation that DonnerTypeDecoupage returns.
    // It is written before CONSEIL is handled, which reads it back from the class.
    if (EstChampSpecifie("NOTATION", &correspondance)) {
      const uint8_t notation = DonnerTypeDecoupage("NOTATION");
      surClasse([&] { return ModifierNotationClasse(notation); });
    }
    // The report template is reached through hooks that may be unset. Without the setter the
    // column is ignored; without the getter the present template counts as 0, so a resolved
    // template other than 0 is written.
    if (EstRenseigne("BULLETIN") && CrochetsImportASCII().ModifierBulletinPeriodeClasse) {
      const uint32_t actuel =
          CrochetsImportASCII().DonnerBulletinPeriodeClasse ? CrochetsImportASCII().DonnerBulletinPeriodeClasse(classe) : 0;
      const uint32_t modele = TrouverOuCreer(rModeleBulletin, {{ValeurChaine("BULLETIN")}}, actuel);
      if (modele != actuel) CrochetsImportASCII().ModifierBulletinPeriodeClasse(classe, modele);
    }
    if (EstRenseigne("RELEVE")) {
      const uint32_t maquette = TrouverOuCreer(rMaquetteReleve, {{ValeurChaine("RELEVE")}}, ClasseDe(classe).Maquette);
      surClasse([&] { return ModifierMaquetteReleveClasse(maquette); });
    }
    if (EstRenseigne("CONSEIL")) {
      // The council of the rank the selected period has in the class's division.
      const uint8_t notation = ClasseDe(classe).Notation;
      // Only notations 0 to 4 index the array of selected periods; a higher one gives 0 and so
      // falls back to the first council below.
      const int32_t selection = notation < 5 ? ParametresBase().PeriodeCouranteParDecoupage[notation] : 0;
      // The rank is kept between 1 and 3: a selected period of 2 gives council 2, while 0 or 4
      // gives council 1.
      const int32_t rang = selection >= 1 && selection <= 3 ? selection : 1;
      const double date = ValeurDate("CONSEIL");
      surClasse([&] { return ModifierDateConseilClasse(rang, false, date); });
    }
    if (EstRenseigne("PROFPRINC1")) {
      const uint32_t professeur = TrouverOuCreer(rProfesseur, {{ValeurChaine("PROFPRINC1")}}, ClasseDe(classe).Professeur1);
      surClasse([&] { return ModifierPremierProfesseurPrincipalClasse(professeur); });
    }
    // The two main teachers are resolved and written separately, so a line that gives only the
    // second leaves the first as it was.
    if (EstRenseigne("PROFPRINC2")) {
      const uint32_t professeur = TrouverOuCreer(rProfesseur, {{ValeurChaine("PROFPRINC2")}}, ClasseDe(classe).Professeur2);
      surClasse([&] { return ModifierSecondProfesseurPrincipalClasse(professeur); });
    }
    // An existing class counts as one modification as soon as the line fills an optional column,
    // however many it fills and even if the values were already the same. A class created by this
    // line is not counted a second time.
    if (!cree && UnChampFacultatifRenseigne()) CompterModification(LibelleDonnees, 1);
  }

 private:
  // Returns a copy and not a reference, so the values stay valid when a resolver moves the table
  // afterwards. The copy is zeroed first and remains so if the callback does not run. It is taken
  // anew for each column and thus includes what earlier columns of the line wrote.
  static TArticleClasse ClasseDe(uint32_t numero) {
    TArticleClasse article{};
    TableClasse().SurReference(numero, [&] { return article = ClasseCourante(), true; });
    return article;
  }
};

// --- Groups ---

const TDescriptionChampASCII CHAMPS_GROUPE[] = {
    {"NOM", G::Chaine, true, 16, "KorImportExportNomGroupe"},
    {"CLASSE", G::Liste, false, 30, "KorImportExportClasse"},
    {"NOTATION", G::TypeDecoupage, false, -1, "KorImportExportNotationGroupe"},
};

// A group is keyed by its name alone. Its classes are not stored in the group but as separate
// group-class relations, one for each name in the CLASSE list.
class TImportASCIIGroupe : public TImportationASCII {
 public:
  void DeclarerChamps() override {
    DeclarerChampsDecrits(CHAMPS_GROUPE);
    LibelleDonnees = TexteCleImport("KorImportASCIIGroupe");
  }
  std::string DonnerLibelleType() const override { return TexteCleImport("KorImportExportGroupeClasse"); }
  void AvantImport() override {
    TImportationASCII::AvantImport();
    // The cast relies on CLASSE being declared as G::Liste in CHAMPS_GROUPE; another type there
    // would make it invalid. With this separator "3A/3B" gives the two elements "3A" and "3B".
    static_cast<TChampStringListe*>(TrouverChamp("CLASSE"))->Separateur = '/';
  }

  void ImporterLigne(int32_t, TCorrespondanceImport& correspondance) override {
    if (EnSimulation) return;
    bool cree = false;
    if (!PositionnerGroupeSurNom(ValeurChaine("NOM"))) {
      if (!CreerGroupe(ValeurChaine("NOM"))) return;
      cree = true;
      CompterCreation(LibelleDonnees, 1);
    }
    const uint32_t groupe = TableGroupe().NumeroCourant();
    if (EstChampSpecifie("NOTATION", &correspondance)) {
      const uint8_t notation = DonnerTypeDecoupage("NOTATION");
      TableGroupe().SurReference(groupe, [&] { return ModifierNotationGroupe(notation); });
    }
    const auto* classes = static_cast<const TChampStringListe*>(TrouverChamp("CLASSE"));
    // Links are only added: a class already tied to the group but absent from the line keeps its
    // link. A name that resolves to 0 is passed over and the remaining names are still linked.
    for (const std::string& nom : classes->Elements) {
      const uint32_t classe = TrouverOuCreer(rClasse, {{nom}}, 0);
      if (classe != 0) {
        TEntreesResolveur lien;
        // The relation resolver takes the class first and the group second; the service importer
        // fills the entries in the same order.
        lien.Nombres[0] = classe;
        lien.Nombres[1] = groupe;
        TrouverOuCreer(rRelationGroupeClasse, lien, 0);
      }
    }
    if (!cree && UnChampFacultatifRenseigne()) CompterModification(LibelleDonnees, 1);
  }
};

// --- Teaching services ---

const TDescriptionChampASCII CHAMPS_SERVICE[] = {
    {"LIBELLEMATIERE", G::Chaine, true, 30, "KorImportASCIILibelleMatiere"},
    {"CODEMATIERE", G::Chaine, false, 16, "KorImportASCIICodeMatiere"},
    {"SOUSMATIERE", G::Chaine, false, 20, "EcnDevoirSousMatiere", "KorImportExportSousMatiereStd"},
    {"CLASSE", G::Chaine, false, 30, "KorImportExportClasse"},
    {"GROUPE", G::Chaine, false, 16, "KorImportExportGroupe"},
    {"PROFESSEUR", G::Liste, true, 68, "KorImportExportServiceProfesseurs"},
    {"FACULTATIF", G::Booleen, false, -1, "KorImportExportNoteServiceFacultatif"},
    {"COEFFICIENT", G::Coefficient, false, -1, "KorImportExportServiceCoefficient"},
};

// A line first resolves its subject, teachers, class, group and sub-subject, then finds or creates
// up to four services from them, and last sets the coefficient. The order matters because each
// service needs the numbers resolved before it, and a dependent service needs the Ident of its
// parent.
class TImportASCIIService : public TImportationASCII {
 public:
  void DeclarerChamps() override {
    DeclarerChampsDecrits(CHAMPS_SERVICE);
    LibelleDonnees = TexteCleImport("KorImportASCIIService");
  }
  std::string DonnerLibelleType() const override { return TexteCleImport("KorImportExportServices"); }
  void AvantImport() override {
    TImportationASCII::AvantImport();
    static_cast<TChampStringListe*>(TrouverChamp("PROFESSEUR"))->Separateur = ',';
  }

  void ImporterLigne(int32_t, TCorrespondanceImport& correspondance) override {
    if (EnSimulation) return;
    const std::string nomClasse = Texte("CLASSE"), nomGroupe = Texte("GROUPE");
    // A service needs a class or a group. A line with neither is dropped here, before the
    // resolvers below can create a subject or teacher for it.
    if (nomClasse.empty() && nomGroupe.empty()) return;
    const uint32_t matiere = TrouverOuCreer(rMatiere, {{Texte("CODEMATIERE"), ValeurChaine("LIBELLEMATIERE")}}, 0);
    uint32_t professeur = 0;
    std::vector<uint32_t> coEnseignants;
    // The first name that resolves becomes the teacher and the others become co-teachers, sorted
    // and without duplicates. Names resolving to 7, 0, 4, 7, 2 give teacher 7 and co-teachers 2
    // and 4.
    for (const std::string& texte : static_cast<const TChampStringListe*>(TrouverChamp("PROFESSEUR"))->Elements) {
      const uint32_t numero = TrouverOuCreer(rProfesseur, {{texte}}, 0);
      if (numero == 0) continue;
      if (professeur == 0)
        professeur = numero;
      else if (numero != professeur && std::find(coEnseignants.begin(), coEnseignants.end(), numero) == coEnseignants.end())
        coEnseignants.insert(std::upper_bound(coEnseignants.begin(), coEnseignants.end(), numero), numero);
    }
    const uint32_t classe = TrouverOuCreer(rClasse, {{nomClasse}}, 0);
    const uint32_t groupe = TrouverOuCreer(rGroupe, {{nomGroupe}}, 0);
    if (classe != 0 && groupe != 0) {
      TEntreesResolveur lien;
      lien.Nombres[0] = classe;
      lien.Nombres[1] = groupe;
      TrouverOuCreer(rRelationGroupeClasse, lien, 0);
    }
    uint32_t sousMatiere = 0;
    if (EstRenseigne("SOUSMATIERE")) {
      TEntreesResolveur sous{{ValeurChaine("SOUSMATIERE")}};
      // The sub-subject is resolved under its subject, so the subject's number has to be known by
      // now.
      sous.Nombres[0] = matiere;
      sousMatiere = TrouverOuCreer(rSousMatiere, sous, 0);
    }
    // Kept in a member because CreerServiceImporte reads it for each service of the line. It is
    // set again on each line that gets this far, otherwise the previous line's flag would carry
    // over.
    facultatif_ = EstChampSpecifie("FACULTATIF", &correspondance) ? int8_t(ValeurBooleen("FACULTATIF")) : int8_t(-1);
    bool cree = false;
    uint32_t pere = 0;
    // The group's service comes first, since its Ident is the parent of what follows. With subject
    // 3, sub-subject 12, class 5 and group 9, the services are 3 in group 9, 12 in group 9, 3 in
    // class 5 and group 9, then 12 in class 5 and group 9; the last three are given the first
    // one's Ident as parent.
    if (matiere != 0 && groupe != 0) {
      cree = CreerServiceImporte(matiere, 0, coEnseignants, true, 0, professeur, groupe);
      pere = ServiceCourant().Ident;
      if (sousMatiere != 0) cree = CreerServiceImporte(sousMatiere, 0, {}, false, pere, professeur, groupe);
    }
    if (matiere != 0 && classe != 0) {
      cree = CreerServiceImporte(matiere, classe, coEnseignants, true, pere, professeur, groupe);
      // Without a group the class's own service is the parent of the sub-subject's service; with
      // one, the group's service keeps that role.
      if (groupe == 0) pere = ServiceCourant().Ident;
      if (sousMatiere != 0) cree = CreerServiceImporte(sousMatiere, classe, {}, false, pere, professeur, groupe);
    }
    // The coefficient belongs to the subject itself, so a line that resolved a sub-subject does
    // not touch it.
    if (EstRenseigne("COEFFICIENT") && sousMatiere == 0)
      AffecterCoefficients(groupe, classe, DonnerCoefficient("COEFFICIENT"), matiere);
    if (!cree && UnChampFacultatifRenseigne()) CompterModification(LibelleDonnees, 1);
  }

 private:
  // Finds or creates one service; true when created. The service stays current.
  bool CreerServiceImporte(uint32_t matiere, uint32_t classe, const std::vector<uint32_t>& coEnseignants, bool principal,
                           uint32_t pere, uint32_t professeur, uint32_t groupe) {
    const uint8_t serviceMatiere = principal ? 1 : 0;
    bool cree = false;
    // Co-teachers and parent are not part of the search: a service found by the other values keeps
    // those it already has.
    if (!RechercherService(serviceMatiere, matiere, classe, professeur, groupe)) {
      TArticleService modele{};
      InitialiserArticleService(modele);
      modele.ServiceMatiere = serviceMatiere;
      modele.Matiere = matiere;
      modele.Classe = classe;
      modele.Groupe = groupe;
      modele.Professeur = professeur;
      modele.CoEnseigne = coEnseignants.empty() ? 0 : 1;
      // A subject's service for a class alone or a group alone gets no parent from here. Only a
      // sub-subject's service, or a service joining a class and a group, takes the one passed in.
      if (!principal || (classe != 0 && groupe != 0)) modele.Pere = pere;
      if (!CreerService(modele, coEnseignants, false)) return false;
      cree = true;
      CompterCreation(LibelleDonnees, 1);
    }
    // Applied to found and created services alike. The operation works on a list of numbers, so a
    // list of one is built for it and released afterwards.
    if (facultatif_ >= 0) {
      TListeNumeros liste;
      InitialiserListeNumeros(liste);
      AjouterEnFinDeListeNumeros(TableService().NumeroCourant(), liste);
      ModifierFacultatifServices(liste, static_cast<uint8_t>(facultatif_));
      LibererListeNumeros(liste);
    }
    return cree;
  }

  // The coefficient of the subject in the class, or in every class of the group.
  void AffecterCoefficients(uint32_t groupe, uint32_t classe, uint16_t coefficient, uint32_t matiere) {
    if (coefficient == 0xFFFE) return;
    std::vector<uint32_t> classes;
    // With a group, the classes are those linked to it plus those its pupils belong to between the
    // start of the school year and 364 days later, each taken once. Linked classes 4 and 5 with
    // pupils in 5 and 8 give 4, 5 and 8.
    if (groupe != 0) {
      AjouterClassesDeGroupe(groupe, classes);
      const double debut = ParametresBase().DebutAnneeScolaire;
      for (uint32_t c : ListerClassesDesElevesDuGroupe(groupe, debut, debut + 364))
        if (std::find(classes.begin(), classes.end(), c) == classes.end()) classes.push_back(c);
    } else {
      classes.push_back(classe);
    }
    for (uint32_t c : classes) {
      TEntreesResolveur entrees;
      entrees.Nombres[0] = matiere;
      entrees.Nombres[1] = c;
      entrees.Mot = coefficient;
      TrouverOuCreer(rCoefficient, entrees, 0);
    }
  }

  int8_t facultatif_ = -1;  // the line's optional flag, -1 when the column is not mapped
};

}  // namespace

// The importer classes are local to this source, so other code obtains them through these four
// functions and sees only the TImportationASCII base.
std::unique_ptr<TImportationASCII> CreerImportASCIIMatiere() { return TImport::Creer<TImportASCIIMatiere>(); }
std::unique_ptr<TImportationASCII> CreerImportASCIIClasse() { return TImport::Creer<TImportASCIIClasse>(); }
std::unique_ptr<TImportationASCII> CreerImportASCIIGroupe() { return TImport::Creer<TImportASCIIGroupe>(); }
std::unique_ptr<TImportationASCII> CreerImportASCIIService() { return TImport::Creer<TImportASCIIService>(); }

}  // namespace korvale
