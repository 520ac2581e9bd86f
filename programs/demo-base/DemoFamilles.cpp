/*
 * Fills in the school's identity, one guardian record per student and a drawn portrait for each
 * student and teacher. Everything is derived from the student's rank or from the person's name,
 * without random values, so the same base yields the same families and pictures.
 * CreerResponsablesEtContacts builds a record through RemplirPersonne, creates it, then attaches
 * it to the student; students and teachers must therefore exist before these routines run.
 * PortableDemonstration supplies the numbers both for guardians and for emergency contacts.
 */
#include "programs/demo-base/DemoFamilles.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorPhoto.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorResponsableOperations.h"
#include "foundation/text/Traduction.h"
#include "programs/BaseDemonstration.h"
#include "programs/demo-base/DemoOutils.h"
#include "toolkit/ui/Graphics.h"
#include "toolkit/ui/Images.h"

namespace korvale::demo {

namespace {

// First names of the guardians (Windows-1252), mothers then fathers.
constexpr const char* kPrenomsMeres[] = {"H\xE9l\xE8ne", "C\xE9" "cile", "Agn\xE8s", "Val\xE9rie", "Sandrine",
                                         "No\xE9mie",   "Aur\xE9lie", "Laure",    "Karine",          "Isabelle"};
// A literal is cut after an \x escape when the next letter is also a hexadecimal digit: in
// "Fr\xE9" "d\xE9ric" the d would otherwise be read as part of the escape.
constexpr const char* kPrenomsPeres[] = {"J\xE9r\xF4me", "Fr\xE9" "d\xE9ric", "St\xE9phane", "Beno\xEEt", "Thierry",
                                         "Andr\xE9",     "Christophe",        "Pascal",      "Lionel",    "Herv\xE9"};
constexpr const char* kRues[] = {"rue des Tilleuls", "avenue de la Gare", "rue Pasteur", "place du March\xE9",
                                 "chemin des Vignes", "rue Victor Hugo"};

// An ASCII e-mail local part from a Windows-1252 name: letters without their accents, in lower
// case; other characters dropped.
std::string PartieAdresse(const std::string& texte) {
  // The two strings run in parallel, 16 characters each: the letter at a given position replaces
  // the accent at the same position. Any addition must go into both.
  static const std::string accents = "\xE0\xE2\xE4\xE7\xE8\xE9\xEA\xEB\xEE\xEF\xF4\xF6\xF9\xFB\xFC\xC9";
  static const std::string lettres = "aaaceeeeiioouuue";
  std::string partie;
  for (char c : texte) {
    const size_t accent = accents.find(c);
    if (accent != std::string::npos)
      partie += lettres[accent];
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      partie += c;
    else if (c >= 'A' && c <= 'Z')
      partie += char(c - 'A' + 'a');
  }
  return partie;
}

// `eleve` is the student's rank, not a record number, and `rang` is 1 or 2. Both guardians of a
// student get the same address because it depends on `eleve` alone.
void RemplirPersonne(TPersonneResponsable& p, const std::string& nom, const std::string& prenom, bool mere,
                     size_t eleve, int32_t rang, uint32_t pays) {
  p.Nom.Ecrire(nom);
  p.Prenom.Ecrire(prenom);
  p.Civilite = DonnerCiviliteParDefaut(mere ? TCiviliteParDefaut::Madame : TCiviliteParDefaut::Monsieur);
  // House numbers run from 1 to 97. Rank 100 gives 1 + 3 = 4 and street 100 % 6 = 4, so "4 chemin
  // des Vignes".
  p.Adresse1.Ecrire(std::to_string(1 + eleve % 97) + " " + kRues[eleve % std::size(kRues)]);
  p.CodePostal.Ecrire("45000");
  p.Ville.Ecrire("VILLEBOURG");
  p.Pays = pays;
  p.IndicatifPortable.Ecrire("+33");
  p.TelephonePortable.Ecrire(PortableDemonstration(eleve, rang));
  // The rank in the address keeps families of the same name apart: H\xE9l\xE8ne Martin, student
  // rank 12, would get helene.martin12.
  p.EMail.Ecrire(PartieAdresse(prenom) + "." + PartieAdresse(nom) + std::to_string(eleve) + "@example.org");
  p.EMailPresent = 1;
  // Numbers the guardians across all students: 1 and 2 for the first student, 3 and 4 for the
  // second. Person 7, the first guardian of student rank 3, gets no SMS; person 5, the first of
  // rank 2, gets no e-mail from the school.
  const size_t personne = 2 * eleve + size_t(rang);
  p.DestinataireSMS = personne % 7 == 0 ? 0 : 1;
  p.AccepteEMailAdministration = personne % 5 == 0 ? 0 : 1;
  p.AutEmailProf = rang == 1 ? 1 : 0;
  p.DestinataireBulletin = 1;
  p.DestinataireCourrier = rang == 1 ? 1 : 0;
}

}  // namespace

// `p` is a reference, so each line writes straight into the current base's parameters; no table is
// tested and no record is created.
void RemplirIdentiteEtablissement() {
  TParametresBase& p = ParametresBase();
  p.NomEtablissement.Ecrire(NOM_ETABLISSEMENT_DEMONSTRATION);
  p.IdentiteEtablissement1.Ecrire("Coll\xE8ge des Tilleuls");
  p.IdentiteEtablissement2.Ecrire("12 rue des Tilleuls");
  p.IdentiteEtablissement3.Ecrire("45000");
  p.IdentiteEtablissement4.Ecrire("VILLEBOURG");
  p.IdentiteEtablissement5.Ecrire("ORLEANS-TOURS");
  p.IdentiteEtablissement6.Ecrire("LOIRET");
  p.IdentiteEtablissement7.Ecrire("02 38 00 00 10");
  p.IdentiteEtablissement8.Ecrire("02 38 00 00 11");
  p.IdentiteEtablissement9.Ecrire("02 38 00 00 19");
  p.NumeroEtablissement.Ecrire("0459999X");
}

std::string PortableDemonstration(size_t eleve, int32_t rang) {
  char numero[16];
  // First guardians get odd numbers and second ones even: student 0 has 0600000001 and 0600000002,
  // student 1 starts at 0600000003. The modulo holds the variable part to six digits, so the text
  // is ten characters long and fits the buffer.
  std::snprintf(numero, sizeof numero, "0600%06u", unsigned((2 * eleve + size_t(rang)) % 1000000));
  return numero;
}

void CreerResponsablesEtContacts() {
  if (DonnerTableDomaine(".REP") == nullptr || TableResponsable().Xi() == nullptr) return;
  const uint32_t france = TPays::RechercherParLibelle(TraduireCleOuDefaut("KorPaysFrance", "France"));
  const bool contacts = DonnerTableDomaine(".TEL") != nullptr && TableTelephone().Xi() != nullptr;
  const std::vector<uint32_t> eleves = TableEleve().Numeros(1);
  for (size_t k = 0; k < eleves.size(); ++k) {
    const TArticleEleve e = CopieArticle<TArticleEleve>(TableEleve(), eleves[k]);
    const std::string nom = e.Nom.Lire();
    // Two independent cycles on the rank. Student 0 has two guardians, mother first; student 5 has
    // one, the father, since 5 is odd and 5 % 3 is 2.
    const bool mereEnPremier = k % 2 == 0, deux = k % 3 != 2;
    TArticleResponsable r;
    InitialiserArticleResponsable(r);
    const char* prenom1 = mereEnPremier ? kPrenomsMeres[k % std::size(kPrenomsMeres)]
                                        : kPrenomsPeres[k % std::size(kPrenomsPeres)];
    RemplirPersonne(PersonneResponsable(r, 1), nom, prenom1, mereEnPremier, k, 1, france);
    if (deux) {
      // The other parent: one in four bears another name.
      const std::string nom2 = k % 4 == 1 ? kNomsEleves[(k * 7 + 3) % std::size(kNomsEleves)] : nom;
      const char* prenom2 = mereEnPremier ? kPrenomsPeres[(k + 3) % std::size(kPrenomsPeres)]
                                          : kPrenomsMeres[(k + 3) % std::size(kPrenomsMeres)];
      // `!mereEnPremier` gives the second person the other title, in step with the list `prenom2`
      // was taken from.
      RemplirPersonne(PersonneResponsable(r, 2), nom2, prenom2, !mereEnPremier, k, 2, france);
    } else {
      PersonneResponsable(r, 1).SansSecondResponsable = 1;
    }
    if (!CreerResponsable(r)) Echec("responsables de " + nom + " refus\xE9s");
    // The student refers to the guardian record by number, so the record is created first and its
    // number read before the table moves to the student.
    const uint32_t responsable = TableResponsable().NumeroCourant();
    if (!TableEleve().SurReference(eleves[k], [responsable] { return ModifierResponsableEleve(responsable, false); }))
      Echec("responsables de l'\xE9l\xE8ve " + nom);
    // Ranks 0, 3, 6 and so on get a contact; this test comes last in the loop because the
    // guardians are made for every student.
    if (!contacts || k % 3 != 0) continue;
    const std::string identite = std::string(k % 2 == 0 ? "Mme " : "M. ") + nom + (k % 2 == 0 ? " (grand-m\xE8re)" : " (oncle)");
    // The landline reuses the last six digits of the mobile: 0600000003 becomes 0238000003.
    if (!CreerTelephone(eleves[k], 1, identite, "0238" + PortableDemonstration(k, 3).substr(4), "",
                        PortableDemonstration(k, 3)))
      Echec("contact d'urgence refus\xE9");
  }
}

namespace {

// The initials of a name and first name on a ground of the palette chosen by them, as a JPEG.
std::vector<uint8_t> PortraitInitiales(const std::string& nom, const std::string& prenom) {
  constexpr TColor kFonds[] = {TColor(RGB(0x3B, 0x6E, 0xA8)), TColor(RGB(0x2E, 0x8B, 0x57)), TColor(RGB(0xB0, 0x4A, 0x3A)),
                               TColor(RGB(0x7A, 0x4E, 0x9E)), TColor(RGB(0xC0, 0x7A, 0x1E)), TColor(RGB(0x1F, 0x7F, 0x8C)),
                               TColor(RGB(0x8C, 0x6D, 0x3F)), TColor(RGB(0x5A, 0x6B, 0x7D))};
  // An empty name, or one starting with a byte outside ASCII such as \xC9, shows "?" and not a
  // letter.
  const auto initiale = [](const std::string& t) {
    return t.empty() || static_cast<unsigned char>(t[0]) >= 0x80 ? std::string("?") : t.substr(0, 1);
  };
  const std::string initiales = initiale(prenom) + initiale(nom);
  // A hash of name and first name picks the ground, so a person keeps the same colour. The sum is
  // unsigned and may wrap around without harm.
  uint32_t h = 0;
  for (char c : nom + prenom) h = h * 31 + static_cast<unsigned char>(c);
  TJPEGImage image;
  image.SetSize(120, 150);
  TCanvas& canvas = image.Canvas();
  canvas.Brush.Color = kFonds[h % std::size(kFonds)];
  canvas.FillRect({0, 0, 120, 150});
  canvas.Font.Name = "Arial";
  canvas.Font.Height = -52;
  canvas.Font.Style = fsBold;
  canvas.Font.Color = clWhite;
  // Set after the ground is painted, which needs the filled brush; the letters are then drawn
  // without a box behind them.
  canvas.Brush.Style = bsClear;
  // Measured once the font is set, as the size depends on it. A text 60 wide starts at (120 - 60)
  // / 2 = 30.
  const int32_t largeur = canvas.TextWidth(initiales), hauteur = canvas.TextHeight(initiales);
  canvas.TextOut((120 - largeur) / 2, (150 - hauteur) / 2, initiales);
  image.CompressionQuality = 80;
  return image.SaveToBytes();
}

}  // namespace

void CreerPhotos(const std::vector<uint32_t>& professeurs) {
  std::vector<TPhotoPersonne> eleves, enseignants;
  for (uint32_t eleve : TableEleve().Numeros(1)) {
    const TArticleEleve e = CopieArticle<TArticleEleve>(TableEleve(), eleve);
    eleves.push_back({eleve, PortraitInitiales(e.Nom.Lire(), e.Prenom.Lire())});
  }
  for (uint32_t professeur : professeurs) {
    const TArticleProfesseur p = CopieArticle<TArticleProfesseur>(TableProfesseur(), professeur);
    enseignants.push_back({professeur, PortraitInitiales(p.Nom.Lire(), p.Prenom.Lire())});
  }
  // All pictures are drawn in memory before either call stores them. If the students' are refused,
  // the teachers' are not attempted.
  if (!EnregistrerPhotosEleves(eleves) || !EnregistrerPhotosProfesseurs(enseignants)) Echec("photos refus\xE9" "es");
}

}  // namespace korvale::demo
