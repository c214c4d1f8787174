#include "payroll/other/selfemployed/uLancamentoVerbasServicosDBMGR.h"

#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/jovcomp/uReferencia_JOV.h"

#include <algorithm>
#include <cctype>

namespace folha {

namespace {

std::string Maiusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

bool Vazia(const std::string &s) { return s.find_first_not_of(" \t") == std::string::npos; }

} // namespace

bool TLancamentoVerbasServicos::Verdade(const char *prColuna) {
    const TField f = FN(prColuna);
    return !f.IsNull() && Maiusculas(f.AsString()) == "TRUE";
}

namespace {
std::string Codigo(int prCodigo) { return std::to_string(prCodigo > 0 ? prCodigo : 0); }
} // namespace

std::unique_ptr<TLancamentoVerbasServicos> TLancamentoVerbasServicosMGR::getConsulta(int prEmpresa, int prAutonomo,
                                                                                     int prServico) {
    auto r = std::make_unique<TLancamentoVerbasServicos>(nullptr, "dmRHConsulta");
    // The item's kind is that of the host's reference month.
    r->SetCompentencia(GetRefMicro());
    r->CommandText(" select AUT.*, VERREF.BDTIPOCODVER from VW_VERBASSERVICO AUT join VW_QRH_BASE_TVERBAS_REF VERREF "
                   "on (VERREF.BDCODVER = AUT.BDCODVER) "
                   " where AUT.bdcodemp = " +
                   Codigo(prEmpresa) + " and AUT.BDCODTER = " + Codigo(prAutonomo) +
                   " and AUT.BDCODSERV = " + Codigo(prServico));
    return r;
}

std::unique_ptr<TLancamentoVerbasServicos> TLancamentoVerbasServicosMGR::getConsulta2(int prEmpresa, int prAutonomo,
                                                                                      int prServico, int prReferencia) {
    auto r = std::make_unique<TLancamentoVerbasServicos>(nullptr, "dmRHConsulta");
    std::string sql = " select * from VW_VERBASSERVICO where bdcodemp = " + Codigo(prEmpresa) +
                      " and BDCODTER = " + Codigo(prAutonomo) + " and BDCODSERV = " + Codigo(prServico);
    if (prReferencia > 0) {
        TReferencia_JOV ref;
        ref.SetReferencia(prReferencia);
        sql += " and BDDATASERV between '" + ref.GetPriDiaToStr(TTypeFormatoData::MMDDYYYY_SEP) + "' and '" +
               ref.GetUltDiaToStr(TTypeFormatoData::MMDDYYYY_SEP) + "'";
    }
    r->CommandText(sql + " order by BDCODEMP,BDCODTER,BDCODSERV,BDDATASERV DESC");
    return r;
}

void TLancamentoVerbasServicosMGR::Select_Calc(const std::string &prEmpresa, const std::string &prAutonomo,
                                               const std::string &prServico) {
    std::string autonomo = Maiusculas(prAutonomo);
    const std::string &autonomoLido = autonomo;
    for (size_t p = autonomo.find("BDCODCOL"); p != std::string::npos; p = autonomo.find("BDCODCOL", p))
        autonomo.replace(p, 8, "BDCODTER");
    std::string sql = " select BDCODEMP, BDCODTER, BDCODSERV, BDCODVER, BDREFERENCIA, BDVALOR, BDIGNFORREF, "
                      "BDIGNFORVAL from VW_VERBASSERVICO";
    std::string where;
    for (const std::string *c : {&prEmpresa, &autonomoLido, &prServico})
        if (!Vazia(*c))
            where += (where.empty() ? " where " : " and ") + *c;
    sql += where + " order by BDCODEMP,BDCODTER,BDCODSERV,BDCODVER";
    FLinhas = ConexaoAtual()->Query(sql);
}

std::vector<TLancamentoVerbasServicosMGR::TLancamento> TLancamentoVerbasServicosMGR::DoServico(int prEmp, int prTer,
                                                                                               int prServ) const {
    auto verdade = [](const Variant &v) { return !v.IsNull() && Maiusculas(v.AsString()) == "TRUE"; };
    std::vector<TLancamento> r;
    for (const auto &row : FLinhas.rows) {
        if (row[0].AsInteger() != prEmp || row[1].AsInteger() != prTer || row[2].AsInteger() != prServ)
            continue;
        r.push_back({row[3].AsInteger(), row[4].IsNull() ? Currency() : row[4].AsCurrency(),
                     row[5].IsNull() ? Currency() : row[5].AsCurrency(), verdade(row[6]), verdade(row[7])});
    }
    return r;
}

} // namespace folha
