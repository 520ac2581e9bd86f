/*
 * Builds the work table of guardian persons, computes its sort keys, and answers questions about
 * persons given by coded reference. A build first applies the class filter, which sets the listing
 * flags in the guardian records, then copies the flagged persons into the table, computes the keys
 * and finally resolves the selected positions. The order matters, since the copy reads the flags
 * and the positions follow the sorted key. The list state is one shared object, while the name,
 * telephone and counting functions read the guardian records directly and work without the table.
 */
#include "messaging/sms/KorListeResponsables.h"

#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorProfession.h"
#include "domain/reference/KorSituation.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/system/ComparateursCles.h"
#include "messaging/sms/KorSMSType.h"
#include "ui/lists/TableDeTri.h"
#include "users/DroitsSession.h"
#include "users/Login.h"

namespace korvale {

namespace {

// The handle points at the table's current record buffer, so the reference changes content
// whenever the table moves. What is written through it is what AjouterXi and ModifierXi then
// store.
TEntreeResponsables& EntreeCourante(PXi table) { return *reinterpret_cast<TEntreeResponsables*>(table); }

// Person `personne` of guardian record `responsable`; false when the record is absent.
bool LirePersonne(uint32_t responsable, int32_t personne, TPersonneResponsable& lue) {
  TTableDomaine& table = TableResponsable();
  // On any failure lue is left as it was, so a caller that reuses one variable in a loop must test
  // the result before reading it.
  if (!EstRangResponsable(static_cast<uint32_t>(personne)) || !table.Existe(responsable)) return false;
  TArticleResponsable article{};
  if (!CopierArticleXi(table.Xi(), responsable, &article)) return false;
  lue = PersonneResponsable(article, personne);
  return true;
}

// Splits the coded reference into guardian record and rank, then relies on the checks of the
// overload above.
bool LirePersonne(uint32_t reference, TPersonneResponsable& lue) {
  int32_t rang = 0;
  const uint32_t responsable = DecoderReferencePersonneResponsable(reference, rang);
  return LirePersonne(responsable, rang, lue);
}

std::string Nombre(uint32_t valeur) { return std::to_string(valeur); }

// The column's text; `pourTri` gives what a sort key is made from (nothing for the password).
std::string TexteColonne(const TPersonneResponsable& p, int32_t colonne, bool pourTri) {
  switch (colonne) {
    case 1: return p.Nom.Lire();
    case 2: return p.Prenom.Lire();
    case 3: return p.Adresse1.Lire();
    case 4: return p.Adresse2.Lire();
    case 5: return p.Adresse3.Lire();
    case 6: return p.Adresse4.Lire();
    case 7: return p.CodePostal.Lire();
    case 8: return p.Ville.Lire();
    // A zero reference means no country, so no label is looked up; situation, profession and
    // civility follow the same rule.
    case 9: return p.Pays != 0 ? DonnerLibellePays(p.Pays) : std::string();
    case 11: return p.TelephoneFixe.Lire();
    case 12: return p.IndicatifPortable.Lire();
    case 13: return p.TelephonePortable.Lire();
    case 14: return p.TelephoneBureau.Lire();
    case 15: return p.EMail.Lire();
    case 16: return p.Situation != 0 ? DonnerLibelleLongSituation(p.Situation) : std::string();
    case 17: return p.Profession != 0 ? DonnerLibelleLongProfession(p.Profession) : std::string();
    case 18: return p.Civilite != 0 ? DonnerLibelleCivilite(p.Civilite) : std::string();
    // With an empty key for everybody, sorting on this column leaves the order to the next key
    // segments.
    case 19: return pourTri ? std::string() : MOT_DE_PASSE_MASQUE;
    // The mode test applies to sort keys as well as to display, so in teacher mode the row order
    // does not reflect the hidden logins.
    case 20: return EstModeProfesseur() ? std::string() : TLogin::DecoderTexte(p.Identifiant.Lire());
    case 21: return EstModeProfesseur() ? std::string() : TLogin::DecoderTexte(p.IdentifiantENT.Lire());
    case 22: return Nombre(p.DestinataireBulletin);
    case 23: return Nombre(p.DestinataireCourrier);
    case 24: return Nombre(p.AccepteEMailAdministration);
    case 25: return Nombre(p.AutEmailProf);
    case 26: return Nombre(p.DestinataireSMS);
    default: return {};  // 0 and 10
  }
}

bool AccepteSMS(const TPersonneResponsable& p) { return p.DestinataireSMS != 0; }
bool NumeroUtilisable(const TPersonneResponsable& p) {
  return EstNumeroSMSValide(p.IndicatifPortable.Lire(), p.TelephonePortable.Lire());
}

// A reference that cannot be read adds nothing to the count, and one given twice counts twice. The
// short-circuit keeps the condition from seeing the previous person's data.
template <class Condition>
uint32_t Compter(const std::vector<uint32_t>& personnes, Condition condition) {
  uint32_t nombre = 0;
  TPersonneResponsable p{};
  for (uint32_t reference : personnes)
    if (LirePersonne(reference, p) && condition(p)) ++nombre;
  return nombre;
}

}  // namespace

int32_t NumeroColonneResponsable(const std::string& nom) {
  return NumeroColonneNommee(NOMS_COLONNES_RESPONSABLES, nom);
}

TListeResponsables::~TListeResponsables() {
  if (Table != nullptr) DetruireXi(Table);
}

TListeResponsables& ListeResponsables() {
  static TListeResponsables liste;
  return liste;
}

void DetruireTableResponsables() {
  TListeResponsables& liste = ListeResponsables();
  if (liste.Table != nullptr) DetruireXi(liste.Table);
  // The null handle keeps the destructor or a second call from destroying the same table again.
  liste.Table = nullptr;
  liste.NombreLignes = 0;
}

void CreerTableResponsables() {
  // Releases the former table first, so a rebuild starts empty and the old handle is not lost.
  DetruireTableResponsables();
  // A reference to the shared handle, so the creation fills the list's own field.
  PXi& table = ListeResponsables().Table;
  CreerXi(table, 0, sizeof(TEntreeResponsables), 3);
  // Key segments are declared by the addresses of fields inside the record buffer, so the table
  // has to exist before this line.
  TEntreeResponsables& e = EntreeCourante(table);
  DefinirCleXi(table, 1, 3, false);
  DefinirSegmentCleXi(table, 1, 1, &e.Nom, sizeof e.Nom, ComparerChainesSansCasse);
  DefinirSegmentCleXi(table, 1, 2, &e.Prenoms, sizeof e.Prenoms, ComparerChainesSansCasse);
  DefinirSegmentCleXi(table, 1, 3, &e.Adresse, sizeof e.Adresse, ComparerChainesSansCasse);
  DefinirCleXi(table, 2, 3, false);
  DefinirSegmentCleXi(table, 2, 1, &e.Cle1, sizeof e.Cle1, ComparerChainesSansCasse);
  DefinirSegmentCleXi(table, 2, 2, &e.Cle2, sizeof e.Cle2, ComparerChainesSansCasse);
  DefinirSegmentCleXi(table, 2, 3, &e.Nom, sizeof e.Nom, ComparerChainesSansCasse);
  // The record number alone would repeat when both persons are listed: those of record 12 are (12,
  // 1) and (12, 2). Neither field changes when sort keys are rewritten.
  DefinirCleXi(table, 3, 2, true);
  DefinirSegmentCleXi(table, 3, 1, &e.Responsable, sizeof e.Responsable, ComparerCardinaux);
  DefinirSegmentCleXi(table, 3, 2, &e.Personne, sizeof e.Personne, ComparerCardinaux);
}

std::string DonnerTexteColonneResponsable(uint32_t responsable, int32_t personne, int32_t colonne) {
  TPersonneResponsable p{};
  colonne &= 0x7F;
  return LirePersonne(responsable, personne, p) ? TexteColonne(p, colonne, false) : std::string();
}

void CalculerCleTriResponsable(const TEntreeResponsables& entree, int32_t colonne, TTexteCourt<40>& cle) {
  TPersonneResponsable p{};
  colonne &= 0x7F;
  const bool lue = LirePersonne(entree.Responsable, static_cast<int32_t>(entree.Personne), p);
  // A person who cannot be read gets the same empty key as a person without a value in the column.
  ChaineVersCleDeTri(lue ? TexteColonne(p, colonne, true) : std::string(), cle);
}

void CalculerClesTriResponsables() {
  TListeResponsables& liste = ListeResponsables();
  if (liste.Table == nullptr) return;
  const int32_t colonne1 = NumeroColonneResponsable(liste.ColonneTri1);
  const int32_t colonne2 = NumeroColonneResponsable(liste.ColonneTri2);
  const uint32_t nombre = DonnerNombreArticlesXi(liste.Table);
  // Rewriting an entry moves it in key 2: walk by key 3, which stays.
  for (uint32_t position = 1; position <= nombre; ++position) {
    if (!PositionnerXi(liste.Table, 3, position)) break;
    TEntreeResponsables& e = EntreeCourante(liste.Table);
    // An entry whose guardian record is gone keeps its former keys and still counts in
    // NombreLignes.
    if (!TableResponsable().Existe(e.Responsable)) continue;
    // An unknown column name gives -1, replaced by column 0, whose text is empty; the order then
    // falls to the next segment of key 2.
    CalculerCleTriResponsable(e, colonne1 < 0 ? 0 : colonne1, e.Cle1);
    CalculerCleTriResponsable(e, colonne2 < 0 ? 0 : colonne2, e.Cle2);
    ModifierXi(liste.Table);
  }
  liste.NombreLignes = static_cast<int32_t>(nombre);
}

void FiltrerResponsablesParClasse(int32_t position) {
  TListeResponsables& liste = ListeResponsables();
  // Remembered so that the next build can apply the same class again.
  liste.PositionClasse = position;
  liste.SuitClasse = true;
  // In teacher mode position 0 is already the first class, hence rank 1. Otherwise position 0
  // means everybody and position 3 is the third class.
  const int32_t rangClasse = EstModeProfesseur() ? position + 1 : position;
  if (rangClasse <= 0) {
    SelectionnerTousLesResponsables();
  } else {
    // The box lists the classes in key-3 order, without the blank class that leads that key.
    std::vector<uint32_t> classes;
    if (TableClasse().Xi() != nullptr)
      classes = TableClasse().Numeros(3, [] { return !ClasseCourante().Nom.Lire().empty(); });
    // The rank is at least 1 here, so the subtraction cannot go below the first element. With 4
    // classes, rank 5 gives 0 and ends in the branch that lists nobody.
    const uint32_t classe = static_cast<size_t>(rangClasse) <= classes.size() ? classes[rangClasse - 1] : 0;
    if (classe != 0)
      SelectionnerResponsablesDeClasse(classe);
    else
      DeselectionnerTousLesResponsables();  // no class at that place: nobody
  }
  // Comes last because the class selection above sets the flags anew; run earlier, its effect on
  // second persons could be undone.
  if (liste.SansSecondesPersonnes) MarquerPremieresPersonnes(true);
}

void ConstruireListeResponsables(const std::vector<uint32_t>& lignesSelectionnees) {
  TListeResponsables& liste = ListeResponsables();
  // Stays true until the selection has been rebuilt too.
  liste.EnConstruction = true;
  CreerTableResponsables();
  // Must precede the loop, which reads the flags it sets. When the list does not follow the class
  // box, the flags stay as they are, which is how an extraction survives the rebuild.
  if (liste.SuitClasse) FiltrerResponsablesParClasse(liste.PositionClasse);
  if (TableResponsable().Xi() != nullptr) {
    for (uint32_t responsable : TableResponsable().Numeros()) {
      TArticleResponsable article{};
      CopierArticleXi(TableResponsable().Xi(), responsable, &article);
      // The two persons are judged separately, so a record gives zero, one or two rows.
      for (int32_t rang : {1, 2}) {
        const TPersonneResponsable& p = PersonneResponsable(article, rang);
        if (p.Nom.Lire().empty() || p.Marque == 0) continue;
        TEntreeResponsables& e = EntreeCourante(liste.Table);
        // Clears what the previous row left in the buffer, its sort keys included; the real keys
        // are written after the loop.
        e = TEntreeResponsables{};
        e.Responsable = responsable;
        e.Personne = static_cast<uint32_t>(rang);
        e.Nom.Ecrire(p.Nom.Lire());
        e.Prenoms.Ecrire(p.Prenom.Lire());
        e.Adresse.Ecrire(p.Adresse1.Lire());
        AjouterXi(liste.Table);
      }
    }
  }
  // The names are cut before the key computation looks them up, so the stored name and the column
  // used agree.
  liste.ColonneTri1 = liste.ColonneTri1.substr(0, 30);
  liste.ColonneTri2 = liste.ColonneTri2.substr(0, 30);
  CalculerClesTriResponsables();
  // Positions refer to key 2, so this can only follow the key computation.
  ActualiserSelectionResponsables(lignesSelectionnees);
  liste.EnConstruction = false;
}

bool DonnerEntreeResponsables(uint32_t position, TEntreeResponsables& entree) {
  PXi table = ListeResponsables().Table;
  // The row is copied out, so the caller's entry stays valid when the table moves or is rebuilt.
  return table != nullptr && CopierArticleALaPositionXi(table, 2, position, &entree) != 0;
}

void ActualiserSelectionResponsables(const std::vector<uint32_t>& lignesSelectionnees) {
  TListeResponsables& liste = ListeResponsables();
  // Coded references are stored instead of positions, so the selection still names the same
  // persons after a new sort. Positions without a row are skipped.
  liste.Selection.clear();
  TEntreeResponsables e{};
  for (uint32_t position : lignesSelectionnees)
    if (DonnerEntreeResponsables(position, e))
      liste.Selection.push_back(CoderReferencePersonneResponsable(e.Responsable, static_cast<int32_t>(e.Personne)));
}

std::string DonnerCiviliteResponsableListe(uint32_t personne) {
  TPersonneResponsable p{};
  return LirePersonne(personne, p) ? TexteColonne(p, 18, false) : std::string();
}
std::string DonnerNomResponsableListe(uint32_t personne) {
  TPersonneResponsable p{};
  return LirePersonne(personne, p) ? p.Nom.Lire() : std::string();
}
std::string DonnerPrenomsResponsableListe(uint32_t personne) {
  TPersonneResponsable p{};
  return LirePersonne(personne, p) ? p.Prenom.Lire() : std::string();
}
bool DonnerTelephoneResponsableListe(uint32_t personne, std::string& indicatif, std::string& numero) {
  TPersonneResponsable p{};
  // Cleared before the read, so a failure leaves both empty instead of keeping an earlier person's
  // number. True only means the person was read; the number may still be empty.
  indicatif.clear();
  numero.clear();
  if (!LirePersonne(personne, p)) return false;
  indicatif = p.IndicatifPortable.Lire();
  numero = p.TelephonePortable.Lire();
  return true;
}

uint32_t CompterSMSResponsablesValides(const std::vector<uint32_t>& personnes) {
  // The number is judged together with its dialling prefix, so a filled number alone does not make
  // a person count.
  return Compter(personnes, [](const TPersonneResponsable& p) { return AccepteSMS(p) && NumeroUtilisable(p); });
}
// This count and the next are tested independently: a person who accepts SMS but has an empty
// number counts here, and there as well if the validity test rejects that number. The counts
// should not be assumed to add up to the number of persons.
uint32_t CompterResponsablesSansSMS(const std::vector<uint32_t>& personnes) {
  return Compter(personnes,
                 [](const TPersonneResponsable& p) { return !AccepteSMS(p) || p.TelephonePortable.Lire().empty(); });
}
uint32_t CompterResponsablesMauvaisSMS(const std::vector<uint32_t>& personnes) {
  return Compter(personnes, [](const TPersonneResponsable& p) { return AccepteSMS(p) && !NumeroUtilisable(p); });
}

void ExtraireResponsablesMauvaisSMS(const std::vector<uint32_t>& personnes) {
  // Clears the flags of everybody first, including persons outside the given list, so that only
  // those marked in the loop remain.
  DeselectionnerTousLesResponsables();
  TPersonneResponsable p{};
  for (uint32_t reference : personnes) {
    if (!LirePersonne(reference, p) || !AccepteSMS(p) || NumeroUtilisable(p)) continue;
    int32_t rang = 0;
    const uint32_t responsable = DecoderReferencePersonneResponsable(reference, rang);
    TTableDomaine::TPosition position(TableResponsable());
    // The marking call receives only a rank, so the guardian record has to be made current first;
    // if it cannot be read, nothing is marked.
    if (LireArticleXi(TableResponsable().Xi(), responsable)) ModifierMarquePersonneResponsable(1, rang);
  }
  // Otherwise the next build would apply the class filter again and overwrite the flags just set.
  ListeResponsables().SuitClasse = false;
}

}  // namespace korvale

namespace korvale {

void InitialiserListeResponsables() {
  // The «Nom du responsable» merge field of an SMS to a guardian person: civility, a blank, name.
  CrochetsSMSType().NomPersonneResponsable.Installer("KorListeResponsables", [](uint32_t personne) {
    const std::string civilite = DonnerCiviliteResponsableListe(personne);
    const std::string nom = DonnerNomResponsableListe(personne);
    // Without a civility the name stands alone, with no leading blank. A person who cannot be read
    // gives two empty texts, hence an empty field.
    return civilite.empty() ? nom : civilite + " " + nom;
  });
}

}  // namespace korvale
