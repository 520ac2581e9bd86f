// The text importers of the people who work in the school: teachers fill the teachers table,
// staff members and inspectors the staff table (an inspector being a staff member whose
// function is the regional-inspector function). One table of fields serves the three, a column
// per importer telling which declares the field. Logins and passwords are coded at once.
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorInfosAgent.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorProfesseur.h"
#include "exchange/bases/ImportationASCII.h"
#include "foundation/system/MethodesChaine.h"
#include "users/MotDePasse.h"

namespace korvale {

namespace {

using G = TGenreChampASCII;

// The variants of the table: 0 teachers, 1 staff members, 2 inspectors.
enum : uint8_t { vProfesseur = 0, vPersonnel = 1, vInspecteur = 2 };
constexpr uint8_t T = 1 << vProfesseur, S = 1 << vPersonnel, I = 1 << vInspecteur;

const TDescriptionChampASCII CHAMPS_PERSONNES[] = {
    {"CIVILITE", G::Chaine, false, 20, "KorImportExportCiviliteProfesseur", nullptr, T | S | I, "KorImportExportCiviliteStd"},
    {"NOM", G::Chaine, true, 30, "KorImportExportNomProfesseur", nullptr, T | S | I, "KorImportExportNom"},
    {"PRENOM", G::Chaine, false, 16, "KorImportExportPrenomProfesseur", "KorImportExportPrenomStd", T | S | I,
     "KorImportExportPrenoms"},
    {"FONCTION", G::Chaine, false, 30, "KorImportExportFonction", nullptr, S},
    {"SANCTION", G::Booleen, false, -1, "KorImportExportSanction", nullptr, S},
    {"EMAIL", G::Chaine, false, 50, "KorImportExportEMailProfesseur", nullptr, T | S | I, "KorImportExportEMailStd"},
    {"ADRESSE1", G::Chaine, false, 32, "KorImportExportAdresse1Std", nullptr, T | S | I},
    {"ADRESSE2", G::Chaine, false, 32, "KorImportExportAdresse2Std", nullptr, T | S | I},
    {"ADRESSE3", G::Chaine, false, 32, "KorImportExportAdresse3Std", nullptr, T | S | I},
    {"ADRESSE4", G::Chaine, false, 32, "KorImportExportAdresse4Std", nullptr, T | S | I},
    {"CP", G::Chaine, false, 10, "KorImportExportCodePostalStd", nullptr, T | S | I},
    {"VILLE", G::Chaine, false, 30, "KorImportExportVille", nullptr, T | S | I},
    {"TELFIXE", G::Telephone, false, 20, "KorImportExportFixe", nullptr, T | S | I},
    {"INDPORT", G::Chaine, false, 20, "KorImportExportIndicatifPortable", nullptr, T | S},
    {"TELPORT", G::Telephone, false, 20, "KorImportExportPortable", nullptr, T | S | I},
    {"NUMEN", G::Chaine, false, 16, "KorImportExportNUMENProfesseur", nullptr, T},
    {"DISCIPLINEM", G::Multi, false, -1, "KorImportASCIIDATADisciplineCodeLibelle", "KorImportASCIIDATADisciplineCL", T},
    {"CODEDISCIPLINE", G::Chaine, false, 8, "KorImportASCIIDATADisciplineCode", "KorImportASCIIDATADisciplineCodeStd", T},
    {"LIBELLEDISCIPLINE", G::Chaine, false, 15, "KorImportASCIIDATADisciplineLibelle",
     "KorImportASCIIDATADisciplineLibelleStd", T},
    {"DISCIPLINE", G::Ensemble, false, -1, "KorImportExportDiscipline", nullptr, T, nullptr,
     "CODEDISCIPLINE,LIBELLEDISCIPLINE"},
    {"IDENTIFIANT", G::Identifiant, false, 32, "KorImportExportLoginStd", nullptr, T | S | I},
    {"IDENTIFIANTENT", G::Identifiant, false, 32, "KorImportExportIdentifiantENTProfesseur",
     "KorImportExportIdentifiantENTStd", T, nullptr, nullptr, true},
    {"MDP", G::MotDePasse, false, 12, "KorImportExportMotdePasseStd", nullptr, T | S | I},
};

const char* const ADRESSES[] = {"ADRESSE1", "ADRESSE2", "ADRESSE3", "ADRESSE4"};

// What the three importers share: the fields of their variant, the person's key.
template <uint8_t Variante>
class TImportASCIIPersonne : public TImportationASCII {
 public:
  static constexpr const char* CLES[3][2] = {{"KorImportASCIIProfesseur", "KorImportExportProfesseur"},
                                              {"KorImportASCIIPersonnel", "KorImportExportPersonnel"},
                                              {"KorImportASCIIInspecteur", "KorImportExportInspecteur"}};
  void DeclarerChamps() override {
    DeclarerChampsDecrits(CHAMPS_PERSONNES, Variante);
    LibelleDonnees = TexteCleImport(CLES[Variante][0]);
  }
  std::string DonnerLibelleType() const override { return TexteCleImport(CLES[Variante][1]); }
};

// --- Teachers ---

class TImportASCIIProfesseur : public TImportASCIIPersonne<vProfesseur> {
 public:
  void ImporterLigne(int32_t, TCorrespondanceImport& correspondance) override {
    if (EnSimulation) return;
    const std::string nom = ValeurChaine("NOM"), prenom = ValeurChaine("PRENOM");
    bool cree = false;
    if (!RechercherProfesseurParNom(nom, prenom)) {
      if (!CreerProfesseur(nom, prenom)) return;
      cree = true;
      CompterCreation(LibelleDonnees, 1);
    }
    const uint32_t professeur = TableProfesseur().NumeroCourant();
    // Resolvers move their own tables only; each change runs with the teacher current.
    const auto surProfesseur = [&](const std::function<bool()>& changement) {
      TableProfesseur().SurReference(professeur, changement);
    };
    if (EstRenseigne("CIVILITE")) {
      const uint32_t civilite = TrouverOuCreer(rCivilite, {{ValeurChaine("CIVILITE")}}, ProfesseurCourant().Civilite);
      surProfesseur([&] { return ModifierCiviliteProfesseur(civilite); });
    }
    if (EstRenseigne("EMAIL")) surProfesseur([&] { return ModifierEMailProfesseur(ValeurChaine("EMAIL"), 1); });
    for (int32_t i = 0; i < 4; ++i)
      if (EstRenseigne(ADRESSES[i])) surProfesseur([&] { return ModifierAdresseProfesseur(i + 1, ValeurChaine(ADRESSES[i])); });
    if (EstRenseigne("CP")) surProfesseur([&] { return ModifierCodePostalProfesseur(ValeurChaine("CP")); });
    if (EstRenseigne("VILLE")) surProfesseur([&] { return ModifierVilleProfesseur(ValeurChaine("VILLE")); });
    if (EstRenseigne("TELFIXE")) surProfesseur([&] { return ModifierTelephoneFixeProfesseur(ValeurChaine("TELFIXE")); });
    if (EstRenseigne("INDPORT"))
      surProfesseur([&] { return ModifierIndicatifPortableProfesseur(ValeurChaine("INDPORT")); });
    if (EstRenseigne("TELPORT"))
      surProfesseur([&] { return ModifierTelephonePortableProfesseur(ValeurChaine("TELPORT")); });
    if (EstRenseigne("IDENTIFIANT"))
      surProfesseur([&] { return ModifierIdentifiantProfesseur(TMethodesChaine::EnMajuscules(ValeurChaine("IDENTIFIANT"))); });
    if (EstRenseigne("MDP")) {
      const std::string code = TMotDePasse::CoderTexte(TMethodesChaine::EnMajuscules(ValeurChaine("MDP")));
      surProfesseur([&] { return EnregistrerMotDePasseCodeProfesseur(code, 0); });
    }
    if (ParametresBase().AvecENT != 0 && EstRenseigne("IDENTIFIANTENT"))
      surProfesseur([&] { return ModifierIdentifiantENTProfesseur(TMethodesChaine::EnMajuscules(ValeurChaine("IDENTIFIANTENT"))); });
    if (EstRenseigne("NUMEN")) surProfesseur([&] { return ModifierNumenProfesseur(ValeurChaine("NUMEN")); });
    ImporterDiscipline(correspondance, surProfesseur);
    if (!cree && UnChampFacultatifRenseigne()) CompterModification(LibelleDonnees, 1);
  }

 private:
  template <class Sur>
  void ImporterDiscipline(TCorrespondanceImport& correspondance, const Sur& surProfesseur) {
    std::string code, libelle;
    if (EstChampSpecifie("DISCIPLINEM", &correspondance)) {
      const auto* multi = static_cast<const TChampStdStringMulti*>(TrouverChamp("DISCIPLINEM"));
      code = multi->SousValeur(0);
      libelle = multi->SousValeur(1);
    }
    const std::string codeEnsemble = Texte(JoindreNoms({"DISCIPLINE", "CODEDISCIPLINE"}));
    const std::string libelleEnsemble = Texte(JoindreNoms({"DISCIPLINE", "LIBELLEDISCIPLINE"}));
    if (!codeEnsemble.empty()) code = codeEnsemble;
    if (!libelleEnsemble.empty()) libelle = libelleEnsemble;
    if (code.empty()) return;
    const uint32_t discipline = TrouverOuCreer(rDiscipline, {{code, libelle}}, ProfesseurCourant().Discipline);
    surProfesseur([&] { return ModifierDisciplineProfesseur(discipline); });
  }
};

// --- Staff members and inspectors ---

template <uint8_t Variante>
class TImportASCIIAgent : public TImportASCIIPersonne<Variante> {
  using Base = TImportASCIIPersonne<Variante>;

 public:
  void ImporterLigne(int32_t, TCorrespondanceImport& correspondance) override {
    if (this->EnSimulation) return;
    const std::string nom = this->ValeurChaine("NOM"), prenom = this->ValeurChaine("PRENOM");
    bool cree = false;
    if (!RechercherAgentParNom(nom, prenom)) {
      if (!CreerAgent(nom, prenom)) return;
      cree = true;
      this->CompterCreation(this->LibelleDonnees, 1);
    }
    const uint32_t agent = TableAgent().NumeroCourant();
    const auto surAgent = [&](const std::function<bool()>& changement) { TableAgent().SurReference(agent, changement); };
    const uint32_t ipr = DonnerFonctionIPR();
    if (Variante == vInspecteur)
      surAgent([&] { return ModifierFonctionAgentCourant(ipr); });
    else if (ipr != 0 && AgentCourant().Fonction == ipr && !this->EstRenseigne("FONCTION"))
      surAgent([&] { return ModifierFonctionAgentCourant(0); });
    if (this->EstRenseigne("CIVILITE")) {
      const uint32_t civilite = this->TrouverOuCreer(rCivilite, {{this->ValeurChaine("CIVILITE")}}, AgentCourant().Civilite);
      surAgent([&] { return ModifierCiviliteAgentCourant(civilite); });
    }
    if (Variante == vPersonnel) {
      if (this->EstRenseigne("FONCTION")) {
        TEntreesResolveur fonction{{this->ValeurChaine("FONCTION")}};
        fonction.Octet = 0;
        const uint32_t numero = this->TrouverOuCreer(rFonction, fonction, AgentCourant().Fonction);
        surAgent([&] { return ModifierFonctionAgentCourant(numero); });
      }
      if (this->EstChampSpecifie("SANCTION", &correspondance)) {
        const bool liste = this->ValeurBooleen("SANCTION");
        surAgent([&] { return ModifierDrapeauAgentCourant(liste ? 1 : 0); });
      }
    }
    if (this->EstRenseigne("EMAIL")) surAgent([&] { return ModifierEMailAgentCourant(this->ValeurChaine("EMAIL")); });
    for (int32_t i = 0; i < 4; ++i)
      if (this->EstRenseigne(ADRESSES[i]))
        surAgent([&] { return ModifierAdresseAgentCourant(i + 1, this->ValeurChaine(ADRESSES[i])); });
    SurInfos(surAgent, "CP", ModifierCodePostalInfosAgentCourant);
    SurInfos(surAgent, "VILLE", ModifierVilleInfosAgentCourant);
    SurInfos(surAgent, "TELFIXE", ModifierTelephoneInfosAgentCourant);
    if (Variante == vPersonnel) SurInfos(surAgent, "INDPORT", ModifierIndicatifSMSInfosAgentCourant);
    if (this->EstRenseigne("TELPORT")) surAgent([&] { return ModifierNumeroSMSAgentCourant(this->ValeurChaine("TELPORT")); });
    if (this->EstRenseigne("IDENTIFIANT"))
      surAgent([&] { return ModifierLoginAgentCourant(this->ValeurChaine("IDENTIFIANT")); });
    if (this->EstRenseigne("MDP")) {
      const std::string code = TMotDePasse::CoderTexte(this->ValeurChaine("MDP"));
      surAgent([&] { return ModifierMotDePasseCodeAgentCourant(code); });
    }
    if (!cree && this->UnChampFacultatifRenseigne()) this->CompterModification(this->LibelleDonnees, 1);
  }

 private:
  // A detail kept in the staff member's information record.
  template <class Sur>
  void SurInfos(const Sur& surAgent, const char* champ, bool (*modifier)(std::string_view)) {
    if (!this->EstRenseigne(champ)) return;
    const std::string valeur = this->ValeurChaine(champ);
    surAgent([&] {
      TTableDomaine::TPosition position(TableInfosAgent());
      return LireInfosAgentCourant() && modifier(valeur);
    });
  }
};

}  // namespace

std::unique_ptr<TImportationASCII> CreerImportASCIIProfesseur() { return TImport::Creer<TImportASCIIProfesseur>(); }
std::unique_ptr<TImportationASCII> CreerImportASCIIPersonnel() {
  return TImport::Creer<TImportASCIIAgent<vPersonnel>>();
}
std::unique_ptr<TImportationASCII> CreerImportASCIIInspecteur() {
  return TImport::Creer<TImportASCIIAgent<vInspecteur>>();
}

}  // namespace korvale
