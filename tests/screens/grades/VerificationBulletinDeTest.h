#pragma once
// The report-card verification's test base: classes of students, each student one service per
// class (teacher 10 + class position), what is missing set per test; and a progress that
// interrupts after a given step.
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "screens/grades/KorAffVerificationBulletin.h"

namespace korvale::essai {

// A base of classes, each with its students, each student one service per class (teacher 10 +
// class position), the service's assignments and what is missing set per test.
class SourceEssai : public ISourceVerificationBulletin {
 public:
  int32_t NombreClasses = 4, ElevesParClasse = 2;
  TDevoirsEleveVerifie DevoirsParDefaut{5, 5};
  std::map<uint32_t, TDevoirsEleveVerifie> DevoirsParEleve;
  std::set<std::pair<uint32_t, int32_t>> ServicesManquants;  // (student, slot)
  std::set<std::pair<uint32_t, int32_t>> GeneralesManquantes;  // (student, kind)
  std::set<uint32_t> OrientationsManquantes;
  TUsageBulletinVerification UsageClasses;
  bool Droit = false, Professeur = false, AvecPrincipal = true;
  std::function<void(int32_t classe)> AvantClasse;  // run as each class's students are read

  static uint32_t Eleve(int32_t classe, int32_t rang) { return uint32_t(100 * classe + rang); }

  // The arguments of the last run (classes asked for, or a teacher's services).
  uint32_t ClasseDemandee = 0;
  int32_t NiveauDemande = -1, ProfesseurDemande = -1;

  // Classes 1 to NombreClasses; level position 2 holds the odd ones, 3 the even ones.
  std::vector<TClasseVerifiee> Classes(uint32_t classe, int32_t niveau) override {
    ClasseDemandee = classe;
    NiveauDemande = niveau;
    std::vector<TClasseVerifiee> c;
    for (int32_t i = 1; i <= NombreClasses; ++i)
      if ((classe == 0 || classe == uint32_t(i)) && (niveau == 0 || (i % 2 == 1) == (niveau == 2)))
        c.push_back({uint32_t(i), i});
    return c;
  }
  TServiceVerifie ServiceDeClasse(const TClasseVerifiee& c) {
    TServiceVerifie s;
    s.Service = 1000 + c.Classe;
    s.Professeur = {10 + c.Classe, int32_t(10 + c.Classe)};
    s.PositionMatiere = 1;
    s.DansPeriode = true;
    return s;
  }
  std::vector<TServiceVerifie> ServicesDeProfesseur(int32_t professeur, uint32_t classe) override {
    ProfesseurDemande = professeur;
    std::vector<TServiceVerifie> s;
    for (const TClasseVerifiee& c : Classes(classe, 0)) s.push_back(ServiceDeClasse(c));
    return s;
  }
  std::vector<TEleveVerifie> ElevesDeService(const TServiceVerifie& s) override {
    return ElevesDeClasse({s.Service - 1000, int32_t(s.Service - 1000)});
  }
  std::vector<TEleveVerifie> ElevesDeClasse(const TClasseVerifiee& c) override {
    if (AvantClasse) AvantClasse(c.Position);
    std::vector<TEleveVerifie> e;
    for (int32_t r = 1; r <= ElevesParClasse; ++r) e.push_back({Eleve(c.Position, r), int32_t(Eleve(c.Position, r)), c});
    return e;
  }
  std::vector<TServiceVerifie> ServicesDeEleve(const TEleveVerifie& e) override { return {ServiceDeClasse(e.Classe)}; }
  TUsageBulletinVerification Usage(const TClasseVerifiee&) override { return UsageClasses; }
  std::array<TProfesseurVerifie, 2> ProfesseursPrincipaux(const TClasseVerifiee& c) override {
    if (!AvecPrincipal) return {};
    return {TProfesseurVerifie{10 + c.Classe, int32_t(10 + c.Classe)}, TProfesseurVerifie{}};
  }
  bool EstProfesseurPrincipal(const TProfesseurVerifie& p, const TClasseVerifiee& c) override {
    return AvecPrincipal && p.Professeur == 10 + c.Classe;
  }
  bool AppreciationServiceManquante(const TServiceVerifie&, const TEleveVerifie& e, int32_t creneau) override {
    return ServicesManquants.count({e.Eleve, creneau}) != 0;
  }
  bool AppreciationGeneraleManquante(const TEleveVerifie& e, int32_t genre) override {
    return GeneralesManquantes.count({e.Eleve, genre}) != 0;
  }
  bool OrientationManquante(const TEleveVerifie& e, int32_t) override { return OrientationsManquantes.count(e.Eleve); }
  TDevoirsEleveVerifie Devoirs(const TServiceVerifie&, const TEleveVerifie& e) override {
    const auto it = DevoirsParEleve.find(e.Eleve);
    return it == DevoirsParEleve.end() ? DevoirsParDefaut : it->second;
  }
  bool DroitSaisieGenerale() override { return Droit; }
  bool SessionProfesseur() override { return Professeur; }
  std::array<bool, 4> OrientationsDeLaPeriode() override { return Orientations; }
  std::string TexteIdentite(int32_t numeroColonne, const TLigneVerification& l) override {
    switch (numeroColonne) {
      case 1: return l.PositionProfesseur ? "Prof " + std::to_string(l.PositionProfesseur) : std::string();
      case 2: return "Classe " + std::to_string(l.PositionClasse);
      case 3: return "El\xE8ve " + std::to_string(l.PositionEleve);
      default: return l.PositionMatiere ? "Mati\xE8re " + std::to_string(l.PositionMatiere) : std::string();
    }
  }
  std::vector<TChoixVerification> ChoixNiveaux() override { return {{"6EME", 2}, {"5EME", 3}}; }
  std::vector<TChoixVerification> ChoixClasses(int32_t niveau) override {
    std::vector<TChoixVerification> choix;
    for (const TClasseVerifiee& c : Classes(0, niveau)) choix.push_back({"Classe " + std::to_string(c.Position), c.Classe});
    return choix;
  }
  std::vector<TChoixVerification> ChoixProfesseurs() override {
    std::vector<TChoixVerification> choix;
    for (int32_t i = 1; i <= NombreClasses; ++i) choix.push_back({"Prof " + std::to_string(10 + i), 10 + i});
    return choix;
  }
  std::array<bool, 4> Orientations{};
};

// Counts the steps and interrupts after the one numbered `interrompreApres` (0: never).
class ProgressionEssai : public IProgressionImpression {
 public:
  int32_t Maximum = 0, Position = 0, Pas = 0, InterrompreApres = 0;
  std::string Texte;
  void Reinitialiser(int32_t maximum) override {
    Maximum = maximum;
    Position = 0;
  }
  bool EstInterrompu() override { return InterrompreApres != 0 && Pas >= InterrompreApres; }
  void Avancer(int32_t pas) override {
    ++Pas;
    Position += pas;
  }
  void AfficherTexte(const std::string& texte) override { Texte = texte; }
};

}  // namespace korvale::essai
