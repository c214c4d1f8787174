#include "import/webhr/uCadastrosZubra.h"

#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

namespace {
int Primeiro(const TQueryResult &r) { return r.rows.empty() || r.rows[0][0].IsNull() ? 0 : r.rows[0][0].AsInteger(); }
} // namespace

int TPaisMGR::GetCodigoPais(const std::string &prNome) {
    const int c = Primeiro(Conexao().Query(
        "select first 1 BDCODPAIS from TPAIS where upper(trim(BDDESCPAIS)) = upper(trim(?))", {Variant(prNome)}));
    return c == 0 && SameText(Trim(prNome), "Brasil") ? 105 : c;
}

int TCidadeMGR::GetCodCidadeEstrangeiro(int, const std::string &prNome) {
    return Primeiro(Conexao().Query(
        "select first 1 BDCODCID from TCIDADE where upper(trim(BDNOMCID)) = upper(trim(?)) and BDSIGLAUF = 'EX'",
        {Variant(prNome)}));
}

int TQRH_ESOCIAL_TCATEGORIAMGR::Select_CategoriaFgts(int prCategoriaESocial) {
    switch (prCategoriaESocial) {
    case 103:
        return 7;
    case 105:
        return 4;
    case 721:
        return 5;
    case 722:
    case 723:
        return 11;
    default:
        break;
    }
    const int grupo = prCategoriaESocial / 100;
    return grupo == 1 || grupo == 3 || grupo == 4 ? 1 : grupo == 2 ? 2 : grupo == 7 ? 13 : 0;
}

} // namespace folha
