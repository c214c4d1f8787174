/*
 * Turns the filters for union averages into select statements and passes each one to the manager's
 * CommandText. Plan and kind filters arrive as text, so they are first reduced to a whole number
 * or one fixed condition, and other text throws EDadosInvalidos before a statement is run. The
 * remaining selects take int codes, a ready-made condition or no filter.
 */
#include "foundation/uMediasSindDBMGR.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

#include <cctype>

namespace folha {

namespace {

//! A filter given as text must be a whole number: it goes into the statement as one.
std::string FiltroInteiro(const std::string &prTexto, const char *prCampo) {
    const std::string t = Trim(prTexto);
    size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
    // Tested before the loop, which would have nothing to check for an empty text or a lone "-"
    // and would let them pass. So "-12" is accepted, while "", "-", "+5" and "1 2" throw.
    if (i == t.size())
        throw EDadosInvalidos(std::string("Filtro inválido de ") + prCampo + ": " + prTexto);
    // The cast is needed because isdigit is undefined for negative values, which accented letters
    // give where char is signed.
    for (; i < t.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(t[i])))
            throw EDadosInvalidos(std::string("Filtro inválido de ") + prCampo + ": " + prTexto);
    return t;
}

//! The plan filter: a plan number, or the condition "BDCODPMS = N" or "BDCODPMS is null" (a union
//! without a plan).
std::string CondicaoPlano(const std::string &prPlano) {
    const std::string t = Trim(prPlano);
    if (SameText(t, "BDCODPMS is null"))
        return "I.BDCODPMS is null";
    // For "BDCODPMS = 12" the text after "=" is " 12", which FiltroInteiro trims, giving
    // "I.BDCODPMS = 12"; a bare "12" reaches the same result through the last return.
    if (StartsText("BDCODPMS", t)) {
        const size_t igual = t.find('=');
        if (igual == std::string::npos)
            throw EDadosInvalidos("Filtro inválido de BDCODPMS: " + prPlano);
        return "I.BDCODPMS = " + FiltroInteiro(t.substr(igual + 1), "BDCODPMS");
    }
    return "I.BDCODPMS = " + FiltroInteiro(t, "BDCODPMS");
}

} // namespace

void TItensMediasSindMGR::Select_Consulta(const std::string &prPlano, const std::string &prTipo) {
    std::string where;
    if (!Trim(prPlano).empty())
        AddCondWhere(where, CondicaoPlano(prPlano));
    if (!Trim(prTipo).empty())
        AddCondWhere(where, "I.BDTIPOIMS = " + FiltroInteiro(prTipo, "BDTIPOIMS"));
    CommandText("select I.*, P.BDDESCPMS, T.BDDESCTMS, T.BDTIPOTMS, T.BDCODTIPODSRTMS, S.BDDESCSIT "
                "from QRH_BASE_ITEMS_MEDIASSIND I "
                "join QRH_BASE_TPLANOMEDIASSIND P on P.BDCODPMS = I.BDCODPMS "
                "join QRH_BASE_TTIPOMEDIASIND T on T.BDCODTMS = I.BDCODTMS "
                "left join QRH_BASE_TPREPSIT S on S.BDCODSIT = I.BDCODSIT " +
                where + " order by I.BDCODPMS, I.BDTIPOIMS, I.BDTIPOCOLIMS, I.BDCODSIT, I.BDCODIMS");
}

void TTipoMediaSindMGR::Select_Consulta(const std::string &prFiltro) {
    // The filter is a condition built by the system, never a user's text.
    std::string where;
    if (!Trim(prFiltro).empty())
        AddCondWhere(where, prFiltro);
    CommandText("select * from QRH_BASE_TTIPOMEDIASIND " + where + " order by BDCODTMS");
}

void TQRH_BASE_TMS_CLASSMGR::Select_Medias() {
    CommandText("select BDCODTMS, BDCLASSTMS from QRH_BASE_TMS_CLASS order by BDCODTMS, BDCLASSTMS");
}

void TQRH_BASE_VERBA_EXC_MEDIASMGR::Select_Consulta(int prPlano) {
    CommandText("select BDCODPMS, BDCODVER from QRH_BASE_VERBA_EXC_MEDIAS where BDCODPMS = " + std::to_string(prPlano) +
                " order by BDCODVER");
}

void TIndicesValoresMGR::Select_Medias(int prSindicato, int prPlano, int prItem) {
    // M only links the item to its index. If several indexes are linked, their rows come
    // interleaved by month, told apart by BDCODIND.
    CommandText("select V.BDCODIND, V.BDREFIND, V.BDVALIND, I.BDDESCIND, I.BDPERIND, I.BDCALCIND "
                "from QRH_BASE_TINDICES_MEDIASSIND M "
                "join TINDICES I on I.BDCODIND = M.BDCODIND "
                "join TINDICES_VALORES V on V.BDCODIND = M.BDCODIND "
                "where M.BDCODSINTRAB = " +
                std::to_string(prSindicato) + " and M.BDCODPMS = " + std::to_string(prPlano) +
                " and M.BDCODIMS = " + std::to_string(prItem) + " order by V.BDREFIND");
}

} // namespace folha
