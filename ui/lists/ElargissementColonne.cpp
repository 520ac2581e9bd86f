/*
 * Widens a grid's named columns through a chain of visitors walked over the table's articles.
 * Elargir clears old results and sets hidden columns aside, then repeats a summing pass and a
 * sharing pass until no column reaches its maximum, hands out the rounding pixels and applies the
 * widths. The visitors communicate through the Valeur and Priorite fields, so one that changes an
 * article writes it back before the next walk. The rows outlive a call, and each call adds to the
 * current widths.
 */
#include "ui/lists/ElargissementColonne.h"

#include "database/objects/ListeArticles.h"
#include "database/objects/Referentiel.h"
#include "foundation/objects/Resultat.h"
#include "foundation/values/Parametres.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

namespace {

// Field indexes for the ParIndice accessors; their order must stay that of
// DonnerListeChampsPublies, or a value lands in another field.
enum : int32_t { NomColonne = 0, Coefficient = 1, Maximum = 2, Valeur = 3, Priorite = 4 };

// Writes the visitor's copy back to its row.
void Ecrire(TArticle* a) { IPtr<TResultat> erreur(a->Modifier()); }

// Clears Valeur for hidden columns too: TElargirColonne widens by any nonzero Valeur, so a result
// left from an earlier call would be applied again. Liste must be set before the walk.
class TInitialiserElargissement : public TCustomTraiterArticle {
  KORVALE_CLASSE(TInitialiserElargissement, TCustomTraiterArticle)
  TInitialiserElargissement() : Exclues(korvale::Creer<TListeArticles>(false)) {}
  bool Traiter(TListeArticles*) override {
    TArticle* a = DonnerArticle();
    a->EcrireCardinalParIndice(Valeur, 0);
    Ecrire(a);
    if (!Liste->EstColonneVisibleParNom(a->LireChaineParIndice(NomColonne))) Exclues->AjouterArticle(a);
    return false;
  }
  TLumStringList* Liste = nullptr;
  TPossede<TListeArticles> Exclues;
};

class TAjouterCoefficientElargissement : public TCustomTraiterArticle {
  KORVALE_CLASSE(TAjouterCoefficientElargissement, TCustomTraiterArticle)
  bool Traiter(TListeArticles*) override {
    Somme += DonnerArticle()->LireCardinalParIndice(Coefficient);
    return false;
  }
  uint64_t Somme = 0;
};

class TRepartirEspaceDisponibleSelonCoefficient : public TCustomTraiterArticle {
  KORVALE_CLASSE(TRepartirEspaceDisponibleSelonCoefficient, TCustomTraiterArticle)
  TRepartirEspaceDisponibleSelonCoefficient() : Plafonnees(korvale::Creer<TListeArticles>(false)) {}
  // Has to run before each sharing walk: the totals and the capped list describe one pass, and
  // Traiter divides by somme, which must not be 0.
  void Commencer(uint64_t espace, uint64_t somme) {
    Espace = espace;
    SommeCoefficients = somme;
    Donne = Pris = 0;
    Plafonnees->Vider();
  }
  bool Traiter(TListeArticles*) override {
    TArticle* a = DonnerArticle();
    // With 101 pixels and three coefficients of 1, q is 33 and r is 2. A coefficient is at most
    // the sum, so q never exceeds Espace and fits in 32 bits.
    const uint64_t produit = uint64_t{a->LireCardinalParIndice(Coefficient)} * Espace;
    const uint64_t q = produit / SommeCoefficients, r = produit % SommeCoefficients;
    const uint32_t maximum = a->LireCardinalParIndice(Maximum);
    // Reaching the maximum exactly counts as capped. An uncapped q is thus below it, which leaves
    // room for the pixel the hand-out may add.
    if (maximum != 0 && q >= maximum) {
      a->EcrireCardinalParIndice(Valeur, maximum);
      a->EcrireCardinalParIndice(Priorite, 0);
      Pris += maximum;
      Plafonnees->AjouterArticle(a);
    } else {
      a->EcrireCardinalParIndice(Valeur, static_cast<uint32_t>(q));
      a->EcrireCardinalParIndice(Priorite, static_cast<uint32_t>(r));
      Donne += q;
    }
    Ecrire(a);
    return false;
  }
  uint64_t Espace = 0, SommeCoefficients = 1, Donne = 0, Pris = 0;
  TPossede<TListeArticles> Plafonnees;
};

class TRepartirEspaceDisponibleRestant : public TCustomTraiterArticle {
  KORVALE_CLASSE(TRepartirEspaceDisponibleRestant, TCustomTraiterArticle)
  bool Traiter(TListeArticles*) override {
    // Tested first, because decrementing a Reste of 0 would wrap the unsigned counter.
    if (Reste == 0) return true;
    TArticle* a = DonnerArticle();
    a->EcrireCardinalParIndice(Valeur, a->LireCardinalParIndice(Valeur) + 1);
    Ecrire(a);
    return --Reste == 0;
  }
  uint64_t Reste = 0;
};

class TElargirColonne : public TCustomTraiterArticle {
  KORVALE_CLASSE(TElargirColonne, TCustomTraiterArticle)
  bool Traiter(TListeArticles*) override {
    TArticle* a = DonnerArticle();
    const uint32_t v = a->LireCardinalParIndice(Valeur);
    if (v == 0) return false;
    const std::string nom = a->LireChaineParIndice(NomColonne);
    Liste->DefinirLargeurColonneParNom(nom, Liste->DonnerLargeurColonneParNom(nom) + static_cast<int32_t>(v));
    Total += v;
    return false;
  }
  TLumStringList* Liste = nullptr;
  int64_t Total = 0;
};

// Removes from `liste` every article of `retirees`.
void Retirer(TListeArticles* liste, TListeArticles* retirees) {
  for (int32_t i = 0; i < retirees->DonnerNombreElements(); ++i) liste->SupprimerValeur(retirees->DonnerElement(i));
}

// Registers the article class on first use; called in the argument of the TTable constructor, it
// does so before the table is built.
TClasse ClasseInscrite() {
  static const bool inscrite = [] {
    InscrireClasseArticle<TElargissementColonne>();
    return true;
  }();
  (void)inscrite;
  return TElargissementColonne::ClasseStatique();
}

}  // namespace

std::vector<TDescriptionChamp> TElargissementColonne::DonnerListeChampsPublies(TClasse) {
  return {{"NomColonne", "string", 0},
          {"Coefficient", "Cardinal", 0},
          {"Maximum", "Cardinal", 0},
          {"Valeur", "Cardinal", 0},
          {"Priorite", "Cardinal", 0}};
}

TTableElargissementsColonnes::TTableElargissementsColonnes() : TTable(ClasseInscrite(), true, nullptr) {}

void TTableElargissementsColonnes::AjouterColonne(const std::string& nom, uint32_t coefficient, uint32_t maximum) {
  IPtr<TArticle> a(TArticle::CreerArticleTransitoire(TElargissementColonne::ClasseStatique(), nullptr, kAucuneLigne));
  a->EcrireChaineParIndice(NomColonne, nom);
  a->EcrireCardinalParIndice(Coefficient, coefficient);
  a->EcrireCardinalParIndice(Maximum, maximum);
  CreerArticle(a.get());
  a->Liberer();
}

int32_t TTableElargissementsColonnes::Elargir(TLumStringList* liste, int32_t espace) {
  TPossede<TListeArticles> travail(DonnerListeArticles(0));
  travail->DefinirTemporaire(false);
  TPossede<TInitialiserElargissement> initialiser(korvale::Creer<TInitialiserElargissement>());
  initialiser->Liste = liste;
  travail->Parcourir(initialiser.get());
  TPossede<TAjouterCoefficientElargissement> sommer(korvale::Creer<TAjouterCoefficientElargissement>());
  TPossede<TRepartirEspaceDisponibleSelonCoefficient> repartir(
      korvale::Creer<TRepartirEspaceDisponibleSelonCoefficient>());
  uint64_t e = espace > 0 ? static_cast<uint64_t>(espace) : 0;
  uint64_t reste = 0;
  TListeArticles* exclues = initialiser->Exclues.get();
  for (;;) {
    // Drops the hidden columns on the first pass and the newly capped ones on later passes. It
    // must precede Commencer, which empties the list exclues then points to.
    Retirer(travail.get(), exclues);
    sommer->Somme = 0;
    travail->Parcourir(sommer.get());
    if (sommer->Somme == 0) {
      reste = e;
      break;
    }
    repartir->Commencer(e, sommer->Somme);
    travail->Parcourir(repartir.get());
    if (repartir->Plafonnees->DonnerNombreElements() == 0) {
      // Smaller than the number of columns left, so one pixel each is enough. With 101 pixels,
      // three coefficients of 1 and a maximum of 10 on the first column, that column takes 10, the
      // others get 45 each out of 91, and reste is 1.
      reste = e - repartir->Donne;
      break;
    }
    // The capped columns keep their maximum; the others share what is left.
    e = repartir->Pris >= e ? 0 : e - repartir->Pris;
    exclues = repartir->Plafonnees.get();
  }
  TPossede<TParametreInteger> champ(korvale::Creer<TParametreInteger>(false, nullptr, false));
  champ->AffecterValeur(Priorite);
  travail->Trier(0, champ.get());
  TPossede<TRepartirEspaceDisponibleRestant> donner(korvale::Creer<TRepartirEspaceDisponibleRestant>());
  donner->Reste = reste;
  travail->Parcourir(donner.get());
  // A fresh list, because travail has lost the capped columns, which must be widened too; hidden
  // ones return with Valeur 0 and are skipped.
  TPossede<TListeArticles> tout(DonnerListeArticles(0));
  tout->DefinirTemporaire(false);
  TPossede<TElargirColonne> elargir(korvale::Creer<TElargirColonne>());
  elargir->Liste = liste;
  tout->Parcourir(elargir.get());
  return static_cast<int32_t>(elargir->Total);
}

}  // namespace korvale
