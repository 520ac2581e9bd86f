/*
 * Turns launch rows into a table of SMS types, works out which type a row goes out with, then
 * creates and sends the messages. Table, form display and sending keep no state between them: the
 * caller passes the rows or entries and the user's choice at each call. The sending resolves types
 * through TypeAEnvoyer, which applies the same existence test as the table, so both agree on which
 * rows lack a type. The establishment number check is not run by the sending; a caller that needs
 * it calls it separately.
 */
#include "messaging/sms/KorLancementSMS.h"

#include <algorithm>
#include <map>
#include <utility>

#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "messaging/sms/KorSMS.h"
#include "messaging/sms/KorSMSType.h"
#include "platform/AffichageMessage.h"

namespace korvale {

std::vector<TEntreeLancementSMS> ConstruireTypesSMSLancement(const std::vector<TLigneLancementSMS>& lignes,
                                                             uint32_t typePourSansType) {
  std::vector<TEntreeLancementSMS> entrees;
  for (const TLigneLancementSMS& l : lignes) {
    // A type number absent from the type table is folded into 0. Rows typed 5, 0, 5 and 9, where 9
    // does not exist, give an entry 0 with a count of 2 and an entry 5 with a count of 2.
    const uint32_t type = l.SMSType != 0 && TableSMSType().Existe(l.SMSType) ? l.SMSType : 0;
    auto e = std::find_if(entrees.begin(), entrees.end(), [type](const auto& x) { return x.SMSType == type; });
    if (e != entrees.end()) {
      ++e->Nombre;
      continue;
    }
    TEntreeLancementSMS n;
    n.SMSType = type;
    n.Eleve = l.Eleve;
    n.Nombre = 1;
    if (type != 0) {
      const TArticleSMSType a = CopieArticle<TArticleSMSType>(TableSMSType(), type);
      n.Libelle = a.Libelle.Lire().substr(0, 20);
      n.Categorie = DonnerLibelleCategorieSMSType(a.Categorie, a.GenreResponsables).substr(0, 30);
    } else {
      n.Libelle = typePourSansType != 0 ? DonnerLibelleSMSTypeDeReference(typePourSansType)
                                        : TraduireCleOuDefaut("EcnLancementPublipostageAChoisir", "A choisir");
    }
    entrees.push_back(std::move(n));
  }
  std::stable_sort(entrees.begin(), entrees.end(), [](const auto& a, const auto& b) {
    if (a.SMSType != b.SMSType) return a.SMSType < b.SMSType;
    return ComparerTextesSansCasse(a.Libelle, b.Libelle) < 0;
  });
  return entrees;
}

TAffichageLancementSMS ActualiserLancementSMS(const std::vector<TEntreeLancementSMS>& entrees,
                                              const TChoixLancementSMS& choix) {
  TAffichageLancementSMS a;
  // Hidden only when the sole entry is the one without type; an empty list keeps it visible.
  a.TypeADefinirVisible = !(entrees.size() == 1 && entrees[0].SMSType == 0);
  a.ListeVisible = choix.TypeDefini;
  const bool avecType = std::any_of(entrees.begin(), entrees.end(), [](const auto& e) { return e.SMSType != 0; });
  const uint32_t choisi = choix.TypeDefini ? choix.TypePourSansType : choix.TypePourTous;
  // One row with its own type is enough in the first mode, even if nothing is chosen for the
  // others: those resolve to 0 and are left out. In the second mode only TypePourTous counts.
  a.Envoyable = (avecType && choix.TypeDefini) || choisi != 0;
  return a;
}

uint32_t TypeAEnvoyer(const TLigneLancementSMS& ligne, const TChoixLancementSMS& choix) {
  if (!choix.TypeDefini) return choix.TypePourTous;
  const bool aUnType = ligne.SMSType != 0 && TableSMSType().Existe(ligne.SMSType);
  return aUnType ? ligne.SMSType : choix.TypePourSansType;
}

bool VerifierNumeroEtablissementSMS() {
  if (!ParametresBase().NumeroEtablissement.EstVide()) return true;
  AfficherMessage(true,
                  TraduireCleOuDefaut("EcnAffGrilleAbsRetEleveNoEtablissementManquant",
                                      "Le num\xE9ro de l'\xE9tablissement n'est pas renseign\xE9."),
                  "", kmInformation, bmOk);
  return false;
}

bool EnvoyerSMSLancement(const std::vector<TLigneLancementSMS>& lignes, const TChoixLancementSMS& choix,
                         const std::function<void(const std::vector<TGroupeLancementSMS>&)>& apresSucces,
                         TBaseRegistre& registre) {
  // The groups in the order their first row comes.
  std::vector<TGroupeLancementSMS> groupes;
  // Holds places in groupes rather than pointers, because push_back may move the groups.
  std::map<std::pair<uint32_t, uint32_t>, size_t> index;
  for (const TLigneLancementSMS& l : lignes) {
    const uint32_t type = TypeAEnvoyer(l, choix);
    if (type == 0 || !TableSMSType().Existe(type)) continue;  // no type: not sent
    // The size is taken before the push, so a new pair gets the place that the push then fills.
    // Rows (student 7, type 2), (8, 2), (7, 2) get places 0, 1, 0, and the first group holds two
    // row idents.
    const auto [it, nouveau] = index.try_emplace({l.Eleve, type}, groupes.size());
    if (nouveau) groupes.push_back({l.Eleve, type, {}, {}});
    groupes[it->second].Lignes.push_back(l.Ident);
  }
  TypeListeSMSAEnvoyer liste;
  liste.reserve(10000);
  uint32_t nombre = 0;
  bool sansResponsable = false;
  std::vector<TGroupeLancementSMS> envoyes;
  for (TGroupeLancementSMS& g : groupes) {
    const std::string texte = CopieArticle<TArticleSMSType>(TableSMSType(), g.SMSType).Texte.Lire();
    // Only raises the notice shown at the end; the group still goes through creation.
    if (DonnerResponsableEleve(g.Eleve) == 0) sansResponsable = true;
    if (CreerSMSResponsablesEleve(g.Eleve, g.SMSType, ComposerTexteSMS(texte, GDS_ResponsableEleve, g.Eleve),
                                  g.Personnes, liste, nombre) &&
        !g.Personnes.empty())
      envoyes.push_back(g);
  }
  bool envoye = false;
  // With nothing created the gateway is not called and apresSucces does not run, so the caller
  // marks no record.
  if (nombre == 0) {
    AfficherMessage(true, TraduireCleOuDefaut("EcnAffGrilleAbsRetEleveSMSNonEnvoyes", "Aucun SMS n'a \xE9t\xE9 envoy\xE9."),
                    TraduireCleOuDefaut("EcnAffGrilleAbsRetEleveErreurEnvoiSMS", "Erreur d'envoi des SMS"), kmAlerte, bmOk);
  } else {
    envoye = EnvoyerSMSEtAfficherResultat(nombre, liste, registre);
    if (envoye && apresSucces) apresSucces(envoyes);
  }
  // Shown whatever the outcome, since some students may have been reached and others not.
  if (sansResponsable)
    AfficherMessage(true,
                    TraduireCleOuDefaut("EcnLancementSMSPunitionSMSManquant",
                                        "Certains \xE9l\xE8ves n'ont pas de responsable : aucun SMS ne leur a \xE9t\xE9 envoy\xE9."),
                    "", kmInformation, bmOk);
  return envoye;
}

}  // namespace korvale
