#pragma once
// ArticlesStsWeb: the records of the STS-Web export ("STS_VAD"), declared as data on the engine of
// the SCONET records (ArticlesSconet.h): 21 descriptions, class names "TArticleDbStsWeb" followed
// by the description's name ("STSEDTUaj", "STSEDTIndividu" ...).
//
// What the family adds to the engine's rules: the individual's `Id` is a signed number (-1 for a
// text that is no number) searched by its value; a service knows its enclosing division or group
// (`Structure`, `EstGroupe`) and lists its teachers (`Enseignants`, in file order); principal
// teachers and disciplines point to their individual, division memberships to their group.
#include <string>
#include <vector>

#include "exchange/national/ArticlesSconet.h"

namespace korvale {

inline constexpr const char* kPrefixeArticleStsWeb = "TArticleDbStsWeb";

// The 21 descriptions, in transfer order.
const std::vector<TDescriptionArticleSconet>& DescriptionsArticlesStsWeb();
const TFamilleArticlesDbXML& FamilleArticlesStsWeb();
// The class of that name (without the prefix); an unknown name raises `Exception`.
const TClasseArticleSconet& ClasseArticleStsWeb(const std::string& nom);

}  // namespace korvale
