// The text importers of the internship data: companies, internship masters (each belonging to
// a company found or created from the company columns of the same line) and trainees (a
// student's internship: type, session, company, master, dates and subject). Each is its table
// of fields and its line operation; nothing is written while previewed. Logins and passwords
// are coded at once.
#include <cstdio>

#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/orientation/internships/KorRelationSessionDeStageClasse.h"
#include "domain/orientation/internships/KorRelationStageMaitreDeStage.h"
#include "domain/orientation/internships/KorSessionDeStage.h"
#include "domain/orientation/internships/KorStage.h"
#include "domain/orientation/internships/KorSujetDeStage.h"
#include "domain/orientation/internships/KorTypeDeStage.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/KorEleveIdentification.h"
#include "exchange/bases/ImportationASCII.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/MethodesChaine.h"
#include "users/Login.h"
#include "users/MotDePasse.h"

namespace korvale {

namespace {

using G = TGenreChampASCII;

const char* const ADRESSES_ENTREPRISE[] = {"ADRESSE1", "ADRESSE2", "ADRESSE3", "ADRESSE4"};

// --- Companies ---

// The address of a company, in the company and master tables.
#define CHAMPS_ADRESSE_ENTREPRISE                                                \
  {"ADRESSE1", G::Chaine, false, 32, "KorImportExportAdresse1Std"},              \
      {"ADRESSE2", G::Chaine, false, 32, "KorImportExportAdresse2Std"},          \
      {"ADRESSE3", G::Chaine, false, 32, "KorImportExportAdresse3Std"},          \
      {"ADRESSE4", G::Chaine, false, 32, "KorImportExportAdresse4Std"},          \
      {"CP", G::Chaine, false, 10, "KorImportExportCodePostalStd"},              \
      {"VILLE", G::Chaine, false, 30, "KorImportExportVille"},

const TDescriptionChampASCII CHAMPS_ENTREPRISE[] = {
    {"RAISONSOCIALE", G::Chaine, true, 50, "KorImportASCIIRaisonSociale", "KorImportASCIIRaisonSocialeStd"},
    CHAMPS_ADRESSE_ENTREPRISE
    {"PAYS", G::Chaine, false, 30, "KorImportExportPays"},
    {"ACTIVITE", G::Chaine, false, 45, "KorConstActivite", "KorImportExportActivite"},
    {"CIVRESP", G::Chaine, false, 20, "KorImportExportCiviliteStd", "KorImportExportCivRespEnt"},
    {"NOMRESPONSABLE", G::Chaine, false, 25, "KorImportExportNomRespEntStd", "KorImportExportNomRespEnt"},
    {"PRENOMRESPONSABLE", G::Chaine, false, 25, "KorImportExportPrenomRespEntStd", "KorImportExportPrenomRespEnt"},
    {"FONCTIONRESPONSABLE", G::Chaine, false, 30, "KorImportExportFonctionRespEntStd", "KorImportExportFonctionRespEnt"},
};

class TImportASCIIEntreprise : public TImportationASCII {
 public:
  void DeclarerChamps() override {
    DeclarerChampsDecrits(CHAMPS_ENTREPRISE);
    LibelleDonnees = TexteCleImport("KorImportASCIIEntreprise");
  }
  std::string DonnerLibelleType() const override { return TexteCleImport("KorImportExportEntreprises"); }

  void ImporterLigne(int32_t, TCorrespondanceImport&) override {
    if (EnSimulation) return;
    TArticleEntreprise image{};
    image.RaisonSociale.Ecrire(ValeurChaine("RAISONSOCIALE"));
    TTexteCourt<32>* adresses[] = {&image.Adresse1, &image.Adresse2, &image.Adresse3, &image.Adresse4};
    for (int32_t i = 0; i < 4; ++i) adresses[i]->Ecrire(Texte(ADRESSES_ENTREPRISE[i]));
    image.CodePostal.Ecrire(Texte("CP"));
    image.Ville.Ecrire(Texte("VILLE"));
    const std::string pays = Texte("PAYS");
    image.NumeroPays = TrouverOuCreer(rPays, {{pays, pays, ""}}, 0);
    image.NumeroDomaineProfessionnel = TrouverOuCreer(rActivite, {{Texte("ACTIVITE")}}, 0);
    image.NumeroCiviliteResponsable = TrouverOuCreer(rCivilite, {{Texte("CIVRESP")}}, 0);
    image.NomResponsable.Ecrire(Texte("NOMRESPONSABLE"));
    image.PrenomResponsable.Ecrire(Texte("PRENOMRESPONSABLE"));
    TEntreesResolveur fonction{{Texte("FONCTIONRESPONSABLE")}};
    fonction.Octet = 2;
    image.NumeroFonctionResponsable = TrouverOuCreer(rFonction, fonction, 0);

    uint32_t entreprise = ChercherEntrepriseSemblable(image);
    const bool trouvee = entreprise != 0;
    if (!trouvee) {
      if (!CreerEntreprise(image.RaisonSociale.Lire())) return;
      entreprise = TableEntreprise().NumeroCourant();
      CompterCreation(LibelleDonnees, 1);
    }
    // Each value the line gives goes in its own order, the company current again each time
    // (the resolvers above moved their own tables only).
    const auto texte = [&](int16_t champ, const std::string& valeur) {
      if (!valeur.empty())
        TableEntreprise().SurReference(entreprise, [&] { return ModifierTexteEntreprise(champ, valeur); });
    };
    const auto reference = [&](bool (*modifier)(uint32_t, uint8_t, IPtr<IResultatParCode>*), uint32_t numero) {
      if (numero != 0) TableEntreprise().SurReference(entreprise, [&] { return modifier(numero, 0, nullptr); });
    };
    texte(ChampEntreprise::Adresse1, image.Adresse1.Lire());
    texte(ChampEntreprise::Adresse2, image.Adresse2.Lire());
    texte(ChampEntreprise::Adresse3, image.Adresse3.Lire());
    texte(ChampEntreprise::Adresse4, image.Adresse4.Lire());
    texte(ChampEntreprise::CodePostal, image.CodePostal.Lire());
    texte(ChampEntreprise::Ville, image.Ville.Lire());
    reference(ModifierPaysEntreprise, image.NumeroPays);
    reference(ModifierDomaineProfessionnelEntreprise, image.NumeroDomaineProfessionnel);
    reference(ModifierCiviliteResponsableEntreprise, image.NumeroCiviliteResponsable);
    texte(ChampEntreprise::NomResponsable, image.NomResponsable.Lire());
    texte(ChampEntreprise::PrenomResponsable, image.PrenomResponsable.Lire());
    reference(ModifierFonctionResponsableEntreprise, image.NumeroFonctionResponsable);
    if (trouvee && UnChampFacultatifRenseigne()) CompterModification(LibelleDonnees, 1);
  }
};

// --- Internship masters ---

const TDescriptionChampASCII CHAMPS_MAITRE_DE_STAGE[] = {
    {"CIVILITE", G::Chaine, false, 20, "KorImportExportCiv", "KorImportExportCiviliteStd"},
    {"NOM", G::Chaine, true, 20, "KorImportExportNom"},
    {"PRENOM", G::Chaine, true, 25, "KorImportExportPrenoms", "KorImportExportPrenomsStd"},
    {"EMAIL", G::Chaine, false, 50, "KorImportExportEMailStd"},
    {"TELFIXE", G::Telephone, false, 20, "KorImportExportFixe"},
    {"TELPORT", G::Telephone, false, 20, "KorImportExportPortable"},
    {"FAX", G::Telephone, false, 20, "KorImportExportFax"},
    {"RAISONSOC", G::Chaine, true, 50, "KorImportASCIIRaisonSociale", "KorImportASCIIRaisonSocialeStd"},
    CHAMPS_ADRESSE_ENTREPRISE
    {"ENTREPRISE", G::Ensemble, false, -1, "KorImportExportDataCoordonneesEntreprise", nullptr, vaTous, nullptr,
     "ADRESSE1,ADRESSE2,ADRESSE3,ADRESSE4,CP,VILLE"},
    {"IDENTIFIANT", G::Identifiant, false, 32, "KorImportExportLoginStd"},
    {"MDP", G::MotDePasse, false, 12, "KorImportExportMotdePasseStd"},
};

class TImportASCIIMaitreDeStage : public TImportationASCII {
 public:
  void DeclarerChamps() override {
    DeclarerChampsDecrits(CHAMPS_MAITRE_DE_STAGE);
    LibelleDonnees = TexteCleImport("KorImportASCIIMaitreDeStage");
  }
  std::string DonnerLibelleType() const override { return TexteCleImport("KorImportExportMaitresDeStage"); }

  void ImporterLigne(int32_t, TCorrespondanceImport&) override {
    if (EnSimulation) return;
    TArticleEntreprise image{};
    image.RaisonSociale.Ecrire(ValeurChaine("RAISONSOC"));
    TTexteCourt<32>* adresses[] = {&image.Adresse1, &image.Adresse2, &image.Adresse3, &image.Adresse4};
    for (int32_t i = 0; i < 4; ++i) adresses[i]->Ecrire(Texte(JoindreNoms({"ENTREPRISE", ADRESSES_ENTREPRISE[i]})));
    image.CodePostal.Ecrire(Texte(JoindreNoms({"ENTREPRISE", "CP"})));
    image.Ville.Ecrire(Texte(JoindreNoms({"ENTREPRISE", "VILLE"})));
    const uint32_t entreprise = TrouverOuCreer(rEntreprise, EntreesEntreprise(image), 0);
    if (entreprise == 0) return;
    const std::string nom = ValeurChaine("NOM"), prenom = ValeurChaine("PRENOM");
    const bool existe = ExisteMaitreDeStageDeEntrepriseNom(entreprise, nom, prenom);
    if (existe) {
      if (!PositionnerMaitreDeStageSurEntrepriseNom(entreprise, nom, prenom)) return;
    } else {
      if (!CreerMaitreDeStage(entreprise, nom, prenom)) return;
      CompterCreation(LibelleDonnees, 1);
    }
    const uint32_t maitre = TableMaitreDeStage().NumeroCourant();
    const uint32_t civiliteActuelle = MaitreDeStageCourant().NumeroCivilite;
    const auto surMaitre = [&](const std::function<bool()>& changement) {
      TableMaitreDeStage().SurReference(maitre, changement);
    };
    if (EstRenseigne("CIVILITE")) {
      const uint32_t civilite = TrouverOuCreer(rCivilite, {{ValeurChaine("CIVILITE")}}, civiliteActuelle);
      surMaitre([&] { return ModifierReferenceMaitreDeStage(ChampMaitreDeStage::NumeroCivilite, civilite); });
    }
    if (EstRenseigne("EMAIL")) {
      surMaitre([&] { return ModifierTexteMaitreDeStage(ChampMaitreDeStage::Email, ValeurChaine("EMAIL")); });
      surMaitre([&] { return ModifierIndicateurMaitreDeStage(ChampMaitreDeStage::EmailAutorise, true); });
    }
    const std::pair<const char*, int16_t> telephones[] = {{"TELFIXE", ChampMaitreDeStage::TelephoneFixe},
                                                          {"TELPORT", ChampMaitreDeStage::TelephonePortable},
                                                          {"FAX", ChampMaitreDeStage::Fax}};
    for (const auto& [champ, numero] : telephones)
      if (EstRenseigne(champ))
        surMaitre([&, champ = champ, numero = numero] {
          return ModifierTexteMaitreDeStage(numero, ValeurChaine(champ));
        });
    if (EstRenseigne("IDENTIFIANT")) {
      const std::string code =
          TLogin::CoderTexte(TMethodesChaine::EnMajuscules(TMethodesChaine::Rogner(ValeurChaine("IDENTIFIANT"))));
      surMaitre([&] { return ModifierLoginCrypteMaitreDeStage(code); });
    }
    if (EstRenseigne("MDP")) {
      const std::string code = TMotDePasse::CoderTexte(ValeurChaine("MDP"));
      surMaitre([&] { return ModifierMotDePasseMaitreDeStage(code); });
    }
    if (existe && UnChampFacultatifRenseigne()) CompterModification(LibelleDonnees, 1);
  }
};


// --- Trainees ---

const TDescriptionChampASCII CHAMPS_STAGIAIRES[] = {
    {"Session", G::Chaine, false, 255, "KorImportExportSessionStage"},
    {"TypeStage", G::Chaine, false, 255, "KorImportExportTypeStage"},
    {"EleveNom", G::Chaine, true, 25, "KorImportExportNomEleve"},
    {"Eleve_renom", G::Chaine, true, 25, "KorImportExportPrenomEleve"},
    {"DateDeNaissance", G::DatePassee, true, -1, "KorImportExportNaisEleve"},
    {"EntRagSoc", G::Chaine, true, 50, "KorImportASCIIRaisonSociale"},
    {"EntAdresse1", G::Chaine, false, 32, "KorImportExportAdresse1Std"},
    {"EntAdresse2", G::Chaine, false, 32, "KorImportExportAdresse2Std"},
    {"EntAdresse3", G::Chaine, false, 32, "KorImportExportAdresse3Std"},
    {"EntAdresse4", G::Chaine, false, 32, "KorImportExportAdresse4Std"},
    {"EntCodePostal", G::Chaine, false, 10, "KorImportExportCodePostalStd"},
    {"EntVille", G::Chaine, false, 30, "KorImportExportVille"},
    {"EntPays", G::Chaine, false, 30, "KorImportExportPays"},
    {"MaitCiv", G::Chaine, false, 20, "KorImportExportMaitreDeStageCiv"},
    {"MaitNom", G::Chaine, false, 20, "KorImportExportMaitreDeStageNom"},
    {"MaitPrenom", G::Chaine, false, 25, "KorImportExportMaitreDeStagePrenom"},
    {"StagSujet", G::Chaine, false, 255, "KorImportExportSujetStage"},
    // No length of its own: the source's line limit bounds it.
    {"StagSujetDet", G::Chaine, false, 2147483647, "KorImportExportSujetDetStage"},
    {"StageDebut", G::DateDebutAnnee, false, -1, "KorImportExportDebutStage"},
    {"StageFin", G::DateFinAnnee, false, -1, "KorImportExportFinStage"},
};

// The number of the record current after a lookup or a creation; 0 when both failed.
template <class Chercher, class Creer>
uint32_t TrouverOuCreerSansCompter(TTableDomaine& table, Chercher&& chercher, Creer&& creer) {
  if (chercher() || creer()) return table.NumeroCourant();
  return 0;
}

class TImportASCIIStagiaires : public TImportationASCII {
 public:
  // The date and time at which the current run started, as text.
  std::string DebutImport;

  void DeclarerChamps() override {
    DeclarerChampsDecrits(CHAMPS_STAGIAIRES);
    LibelleDonnees = TexteCleImport("KorImportExportStagiaires");
  }
  std::string DonnerLibelleType() const override { return TexteCleImport("KorImportExportStagiaires"); }

  void AvantImport() override {
    TImportationASCII::AvantImport();
    const TDateTime maintenant = MaintenantCalendrier();
    const THeureDecodee heure = DecoderHeure(maintenant);
    char texte[16];
    std::snprintf(texte, sizeof texte, " %02d:%02d:%02d", heure.Heure, heure.Minute, heure.Seconde);
    DebutImport = DateCourteVersTexte(maintenant) + texte;
  }

  void ImporterLigne(int32_t, TCorrespondanceImport&) override {
    if (EnSimulation) return;
    double naissance = ValeurDate("DateDeNaissance");
    if (!RechercherEleveParIdentite(ValeurChaine("EleveNom"), ValeurChaine("Eleve_renom"), naissance)) return;
    const uint32_t eleve = TableEleve().NumeroCourant();
    const uint32_t classe = DonnerClasseAnnuelleDeEleve(eleve);
    const uint32_t session = Session(classe);
    const uint32_t entreprise = Entreprise();
    const uint32_t maitre = Maitre(entreprise);
    uint32_t stage = 0;
    for (const uint32_t numero : DonnerStagesDeEleve(eleve)) {
      TableStage().SurReference(numero, [&] {
        if (StageCourant().NumeroSessionDeStage == session) stage = numero;
        return true;
      });
      if (stage != 0) break;
    }
    if (stage == 0 && session != 0) {
      TArticleStage modele{};
      modele.NumeroEleve = eleve;
      modele.NumeroSessionDeStage = session;
      modele.NumeroEntreprise = entreprise;
      modele.DateDebut = ValeurDate("StageDebut");
      modele.DateFin = ValeurDate("StageFin");
      const std::string sujet = Texte("StagSujet");
      if (!sujet.empty())
        modele.NumeroSujetDeStage = TrouverOuCreerSansCompter(
            TableSujetDeStage(), [&] { return RechercherSujetDeStageParLibelle(sujet); },
            [&] { return CreerSujetDeStage(sujet); });
      const std::string detail = Texte("StagSujetDet");
      if (!detail.empty()) modele.NumeroSujetDetaille = CreerChaineTexteLong(detail);
      if (CreerStageSurModele(modele)) {
        stage = TableStage().NumeroCourant();
        CompterCreation(LibelleDonnees, 1);
      }
    }
    if (stage != 0 && maitre != 0 && DonnerRelationStageMaitreDeStage(stage, maitre) == 0)
      CreerRelationStageMaitreDeStage(stage, maitre);
  }

 private:
  // The line's session, related to the student's class.
  uint32_t Session(uint32_t classe) {
    const std::string libelleType = Texte("TypeStage");
    const std::string libelleSession = Texte("Session");
    uint32_t type = RechercherTypeDeStageParLibelle(libelleType) ? TableTypeDeStage().NumeroCourant() : 0;
    if (type != 0 && RechercherSessionDeStageParTypeEtLibelle(type, libelleSession)) {
      const uint32_t session = TableSessionDeStage().NumeroCourant();
      return RechercherRelationSessionDeStageClasseParSessionEtClasse(session, classe) ? session : 0;
    }
    if (type == 0 && !libelleType.empty() && CreerTypeDeStage(libelleType) && RechercherTypeDeStageParLibelle(libelleType))
      type = TableTypeDeStage().NumeroCourant();
    const std::string libelle =
        !libelleSession.empty()
            ? libelleSession
            : TexteCleImport("KorImportExportSessionStageDefaut") + " (" + DebutImport + ")";
    uint32_t session = 0;
    TableSessionDeStage().Parcourir([&] {
      if (SessionDeStageCourante().Libelle.Lire() != libelle) return false;
      session = TableSessionDeStage().NumeroCourant();
      return true;
    });
    if (session == 0) {
      TArticleSessionDeStage modele{};
      modele.Libelle.Ecrire(libelle);
      modele.NumeroTypeDeStage = type;
      modele.DateDebut = ParametresBase().DebutAnneeScolaire;
      modele.DateFin = ParametresBase().FinAnneeScolaire;
      if (!CreerSessionDeStageSurModele(modele)) return 0;
      session = TableSessionDeStage().NumeroCourant();
    }
    if (classe != 0 && !RechercherRelationSessionDeStageClasseParSessionEtClasse(session, classe))
      CreerRelationSessionDeStageClasse(session, classe);
    return session;
  }

  // The company of that name, created (not counted) with the line's address and the country
  // of exactly that label when one exists.
  uint32_t Entreprise() {
    const std::string nom = ValeurChaine("EntRagSoc");
    return TrouverOuCreerSansCompter(
        TableEntreprise(), [&] { return PositionnerEntrepriseSurRaisonSociale(nom); },
        [&] {
          TArticleEntreprise modele{};
          modele.RaisonSociale.Ecrire(nom);
          TTexteCourt<32>* adresses[] = {&modele.Adresse1, &modele.Adresse2, &modele.Adresse3, &modele.Adresse4};
          for (int32_t i = 0; i < 4; ++i) adresses[i]->Ecrire(Texte("EntAdresse" + std::to_string(i + 1)));
          modele.CodePostal.Ecrire(Texte("EntCodePostal"));
          modele.Ville.Ecrire(Texte("EntVille"));
          const std::string pays = Texte("EntPays");
          if (!pays.empty() && PositionnerPaysSurLibelle(pays) && DonnerLibellePaysCourant() == pays)
            modele.NumeroPays = TablePays().NumeroCourant();
          return CreerEntrepriseSurModele(modele);
        });
  }

  // The company's master of the line's names, created (not counted) when missing.
  uint32_t Maitre(uint32_t entreprise) {
    const std::string nom = Texte("MaitNom"), prenom = Texte("MaitPrenom");
    if (entreprise == 0 || (nom.empty() && prenom.empty())) return 0;
    if (PositionnerMaitreDeStageSurEntrepriseNom(entreprise, nom, prenom)) return TableMaitreDeStage().NumeroCourant();
    TArticleMaitreDeStage modele{};
    modele.NumeroCivilite = TrouverOuCreer(rCivilite, {{Texte("MaitCiv")}}, 0);
    modele.Nom.Ecrire(nom.substr(0, 20));
    modele.Prenoms.Ecrire(prenom.substr(0, 25));
    modele.NumeroEntreprise = entreprise;
    return CreerMaitreDeStageSurModele(modele) ? TableMaitreDeStage().NumeroCourant() : 0;
  }
};

}  // namespace

#undef CHAMPS_ADRESSE_ENTREPRISE

std::unique_ptr<TImportationASCII> CreerImportASCIIEntreprise() { return TImport::Creer<TImportASCIIEntreprise>(); }
std::unique_ptr<TImportationASCII> CreerImportASCIIMaitreDeStage() {
  return TImport::Creer<TImportASCIIMaitreDeStage>();
}

std::unique_ptr<TImportationASCII> CreerImportASCIIStagiaires() { return TImport::Creer<TImportASCIIStagiaires>(); }

}  // namespace korvale
