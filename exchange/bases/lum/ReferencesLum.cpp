#include "exchange/bases/lum/ReferencesLum.h"

#include <string>

#include "domain/orientation/KorDepartement.h"
#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/ImportElevesEmploiDuTemps.h"
#include "exchange/bases/lum/ChampsLum.h"
#include "exchange/bases/lum/PlanImportLum.h"
#include "exchange/bases/lum/VersionImportLum.h"
#include "database/xi/Xi.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorDiscipline.h"

namespace korvale {
namespace {

uint32_t dernierMefReferencesLum = 0;
uint32_t dernierRegimeReferencesLum = 0;
uint32_t dernierPaysReferencesLum = 0;

template <class A>
void AjouterImporteReferencesLum(int32_t numero, const A& article) {
  if (PXi table = TableImportation(numero)) AjouterDepuisXi(table, &article);
}

}  // namespace

uint32_t DonnerDepartementDeCode(std::string_view code) {
  const std::string texte = ElaguerTexteLum(code);
  if (texte.empty() || (texte > "970" && texte < "990") || texte.size() < 3) return 0;
  const std::string departement = texte.substr(1, 2);
  if (const uint32_t trouve = TDepartement::RechercherParCode(departement)) return trouve;
  return CreerDepartement(departement, texte) ? TableDepartement().NumeroCourant() : 0;
}

uint32_t TrouverMatiereLum(std::string_view libelle, std::string_view code) {
  const std::string l = ElaguerTexteLum(libelle), c = ElaguerTexteLum(code);
  const std::vector<uint32_t> trouvees = TableMatiere().Numeros(0, [&] {
    const TArticleMatiere& m = MatiereCourante();
    return m.Libelle.Lire() == l && (c.empty() || m.Code.Lire() == c);
  });
  return trouvees.size() == 1 ? trouvees.front() : 0;
}

void LireCivilite(TFichierDBase& f) {
  TCiviliteImportee c{};
  c.Ident = uint32_t(NombreChampLum(f, "IDENT"));
  const std::string nom = TexteChampLum(f, "NOM", 20);
  c.Lien = DonnerNumeroCiviliteDeLibelle(nom);
  c.Nom.Ecrire(nom);
  AjouterImporteReferencesLum(TABLE_CIVILITES_IMPORTEES, c);
}

void LireNiveau(TFichierDBase& f) {
  TNiveauImporte n{};
  n.Ident = uint32_t(NombreChampLum(f, "IDENT"));
  const std::string nom = ExisteChampDBase(f, "NOM") ? TexteChampLum(f, "NOM", 10) : TexteChampLum(f, "LIBELLE", 10);
  n.Lien = DonnerNumeroNiveauDeNom(nom);
  n.Nom.Ecrire(nom);
  AjouterImporteReferencesLum(TABLE_NIVEAUX_IMPORTES, n);
}

void LireDiscipline(TFichierDBase& f) {
  TDisciplineImportee d{};
  d.Ident = uint32_t(NombreChampLum(f, "IDENT"));
  const std::string code = TexteChampLum(f, "CODE", 8);
  if (const uint32_t trouvee = DonnerReferenceDisciplineParCode(code))
    d.Lien = TableDiscipline().DonnerIdent(trouvee);
  else if (!code.empty() && CreerDiscipline(code, TexteChampLum(f, "LIBELLE", 15)))
    d.Lien = TableDiscipline().IdentCourant();
  AjouterImporteReferencesLum(TABLE_DISCIPLINES_IMPORTEES, d);
}

void LireVille(TFichierDBase& f) {
  if (!TGestionVersionImportDonneesExternes::EstVersionLumAuMoins(2008)) return;
  const std::string nom = TexteChampLum(f, "LIBELLE", 30);
  if (nom.empty()) return;
  const uint32_t departement = ExisteChampDBase(f, "CODEDPT") ? DonnerDepartementDeCode(TexteChampLum(f, "CODEDPT")) : 0;
  if (RechercherLieuParNom(nom)) {
    if (LieuCourant().Departement == 0 && departement != 0) ModifierDepartementLieuCourant(departement);
  } else if (!CreerLieu(departement, 0, nom)) {
    return;
  }
  if (ExisteChampDBase(f, "CODECOMINS")) {
    TArticleLieu lieu = LieuCourant();
    lieu.CodePostal.Ecrire(TexteChampLum(f, "CODECOMINS", 5));
    ModifierLieuCourant(lieu);
  }
}

void LirePays(TFichierDBase& f) {
  const std::string nom = TexteChampLum(f, "NOM"), nationalite = TexteChampLum(f, "NAT");
  uint32_t pays = nom.empty() ? 0 : TPays::RechercherParLibelle(nom);
  if (pays == 0 && !nationalite.empty()) pays = TPays::RechercherParNationalite(nationalite);
  if (pays == 0 && CreerPays(TexteChampLum(f, "CODE"), nom, nationalite)) pays = TablePays().NumeroCourant();
  dernierPaysReferencesLum = pays == 0 ? 0 : TablePays().DonnerIdent(pays);
}

void LireRegime(TFichierDBase& f) {
  const std::string libelle = TexteChampLum(f, "LIBL", 50);
  uint32_t regime = DonnerIdentRegimeEleveDeLibelle(libelle);
  if (regime == 0 && !libelle.empty() && CreerRegimeEleve(libelle, 0, EstLibelleRegimeInterne(libelle))) {
    ModifierCodeSconetRegimeEleve(TexteChampLum(f, "CODEGEP", 2));
    regime = TableRegimeEleve().IdentCourant();
  }
  dernierRegimeReferencesLum = regime;
}

void LireMef(TFichierDBase& f) {
  dernierMefReferencesLum = 0;
  const std::string code = TexteChampLum(f, "CODE", 6), code2 = TexteChampLum(f, "CODE2", 6);
  std::string libelle = ExisteChampDBase(f, "LIBELLEL") ? TexteChampLum(f, "LIBELLEL") : TexteChampLum(f, "INTITULEL");
  if (libelle.empty())
    libelle = ExisteChampDBase(f, "INTITULEC") ? TexteChampLum(f, "INTITULEC") : TexteChampLum(f, "LIBELLEC");
  if (code.empty() || libelle.empty()) return;
  if (CreerMEF(code, code2, libelle) || RechercherMEF(code, code2)) dernierMefReferencesLum = TableMEF().IdentCourant();
}

void LireEtablissement(TFichierDBase& f) {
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
  if (!((genre == "T" && periodes <= 4) || (genre == "S" && periodes <= 3))) return;
  TCalendrierImporte c{};
  c.Numero = uint32_t(NombreChampLum(f, "NCAL"));
  c.Genre = genre[0];
  AjouterImporteReferencesLum(TABLE_CALENDRIERS_IMPORTES, c);
}

uint32_t DernierMefLum() { return dernierMefReferencesLum; }
uint32_t DernierRegimeLum() { return dernierRegimeReferencesLum; }
uint32_t DernierPaysLum() { return dernierPaysReferencesLum; }

void InitialiserLecteursReferencesLum() {
  InstallerLecteurLum("LUM_CIVILITE.DBF", LireCivilite);
  InstallerLecteurLum("LUM_NIVEAU.DBF", LireNiveau);
  InstallerLecteurLum("LUM_DISCIPLINE.DBF", LireDiscipline);
  InstallerLecteurLum("LUM_VILLE.DBF", LireVille);
  InstallerLecteurLum("LUM_PAYS.DBF", LirePays);
  InstallerLecteurLum("LUM_REGIME.DBF", LireRegime);
  InstallerLecteurLum("LUM_MEF.DBF", LireMef);
  InstallerLecteurLum("LUM_ETAB.DBF", LireEtablissement);
  InstallerLecteurLum("LUM_JOURFERIE.DBF", LireJourFerie);
  InstallerLecteurLum("LUM_CALENDRIER.DBF", LireCalendrier);
}

}  // namespace korvale
