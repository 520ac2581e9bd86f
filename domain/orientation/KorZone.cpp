/*
 * Describes the zone table with a small struct of constants, from which the shared ranked-label
 * template builds the engine description, creation and ordering. The free functions forward to
 * that template or to the engine table. Changing, ordering and the in-use test act on the current
 * record, so the wanted zone must be made current first.
 */
#include "domain/orientation/KorZone.h"

#include "domain/orientation/KorEtablissementAccueil.h"

namespace korvale {

namespace {
struct TEntiteZone {
  using TArticle = TArticleZone;
  static constexpr const char* Extension = ".ZON";
  static constexpr int16_t Code = 82, Compteur = 83;
  static constexpr uint16_t Famille = 0x53;
  // The template tests only whether these two members exist, so setting one to false changes
  // nothing; it has to be removed.
  static constexpr bool RANG_EN_TETE = true, SANS_REQUETE_RANG = true;
  // Row order gives the display order, as a creation takes the table's count after insertion. The
  // last text has exactly 20 characters, the label's whole capacity.
  static constexpr TTexteParDefaut DEFAUTS[] = {{"KorZonePRAcademie", "Priv\xE9 acad\xE9mie"},
                                                {"KorZonePREtranger", "Priv\xE9 \xE9tranger"},
                                                {"KorZonePUSecteur", "Public secteur"},
                                                {"KorZonePUHorsSecteur", "Public hors secteur"},
                                                {"KorZonePUAcademie", "Public acad\xE9mie"},
                                                {"KorZonePUHorsAcademie", "Public hors acad\xE9mie"}};
  static TTableDomaine& Table() { return TableZone(); }
};
using TZones = orientation::TTableLibelleRang<TEntiteZone>;
static_assert(EstDescriptionValide(TZones::DESCRIPTION));
}  // namespace

void InitialiserZone() { TZones::Initialiser("KorZone"); }
TTableDomaine& TableZone() { return TableDomaineEnregistree(TZones::DESCRIPTION, InitialiserZone); }
TArticleZone& ZoneCourante() { return TZones::Courant(); }

KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_ZONE, TableZone)
bool CreerZone(std::string_view libelle) { return TZones::Creer(libelle); }
bool ModifierZoneCourante(const TArticleZone& article) { return TableZone().ModifierArticle(OctetsArticle(article)); }
bool AffecterRangZone(int32_t rang) { return TZones::AffecterRang(rang); }
bool EstZoneUtilisee() {
  // Without the zero test, an establishment whose Zone is 0 would match when no zone is current.
  const uint32_t zone = TableZone().NumeroCourant();
  return zone != 0 && ParcourirEtablissementsDAccueil([zone] { return EtablissementDAccueilCourant().Zone == zone; });
}

}  // namespace korvale
