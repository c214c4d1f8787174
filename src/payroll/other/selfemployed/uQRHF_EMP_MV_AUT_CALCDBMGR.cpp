#include "payroll/other/selfemployed/uQRHF_EMP_MV_AUT_CALCDBMGR.h"

#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>

namespace folha {

namespace {

Variant Data(TDateTime d) { return d.Days() == 0 ? Variant() : Variant(d); }

} // namespace

bool TQRHF_EMP_MV_AUT_CALCMGR::Anterior(TDateTime prData, int prHora, int prCodServ, const TPosicaoServico &s) {
    if (prData != s.Data)
        return prData < s.Data;
    if (prHora != s.Hora)
        return prHora < s.Hora;
    if (s.CodServ == 0)
        return true;
    return prCodServ < s.CodServ;
}

void TQRHF_EMP_MV_AUT_CALCMGR::Select(const std::string &prColunaRef, const std::string &prCPF, int prReferencia,
                                      bool prCarregar) {
    std::string sql = "select mc.BDCPF, mc.BDSEQUENCIAL, mc.BDCODEMP, mc.BDCODTER, mc.bdCODCONTRATO, mc.BDREFAPUINSS, "
                      "mc.BDREFAPUIRRF, serv.BDDATASERV, mc.BDDATAPAGAMENTO, "
                      "coalesce(extract(hour from serv.BDHORASERV) * 3600 + extract(minute from serv.BDHORASERV) * 60 "
                      "+ cast(extract(second from serv.BDHORASERV) as integer), 0), mc.BDBASEINSS, "
                      "mc.BDVALORINSS, mc.BDBASEBRUTAIR, mc.BDVALORIR, mc.BDDEPENDENTES, mc.BDPENSAO, mc.BDVALSEST, "
                      "mc.BDVALSENAT, coalesce(serv.BDCODLOTACAO, 0) from QRHF_EMP_MV_AUT_CALC mc join "
                      "QRH_BASE_TSERVTERC serv on (mc.bdcodemp = "
                      "serv.bdcodemp and mc.bdcodter = serv.bdcodter and mc.bdcodcontrato = serv.bdcodserv)";
    std::vector<Variant> params;
    std::string juncao = " where ";
    if (!prCPF.empty()) {
        sql += juncao + "mc.bdcpf = ?";
        params.emplace_back(prCPF);
        juncao = " and ";
    }
    if (prReferencia > 0) {
        sql += juncao + "mc." + prColunaRef + " = ?";
        params.emplace_back(prReferencia);
    }
    sql += " order by mc.bdcpf, mc.bdsequencial";
    if (!prCarregar && sql == FSql && prCPF == FCpf && prReferencia == FRef)
        return;
    if (!prCarregar && !FOutro.Sql.empty() && sql == FOutro.Sql && prCPF == FOutro.Cpf && prReferencia == FOutro.Ref) {
        std::swap(FSql, FOutro.Sql);
        std::swap(FCpf, FOutro.Cpf);
        std::swap(FRef, FOutro.Ref);
        std::swap(FLinhas, FOutro.Linhas);
        return;
    }
    if (!FSql.empty() && !prCarregar)
        FOutro = TConjunto{FSql, FCpf, FRef, FLinhas};
    else
        FOutro = TConjunto();
    const TQueryResult r = ConexaoAtual()->Query(sql, params);
    FLinhas.clear();
    for (const auto &row : r.rows) {
        TLinhaMultContratos l;
        l.Cpf = row[0].AsString();
        l.Sequencial = row[1].AsInteger();
        l.CodEmp = row[2].AsInteger();
        l.CodTer = row[3].AsInteger();
        l.CodContrato = row[4].AsInteger();
        l.RefApuInss = row[5].AsInteger();
        l.RefApuIrrf = row[6].AsInteger();
        l.DataServ = row[7].IsNull() ? TDateTime() : row[7].AsDateTime();
        l.DataPagamento = row[8].IsNull() ? TDateTime() : row[8].AsDateTime();
        l.HoraServ = row[9].AsInteger();
        l.BaseInss = row[10].AsCurrency();
        l.ValorInss = row[11].AsCurrency();
        l.BaseBrutaIr = row[12].AsCurrency();
        l.ValorIr = row[13].AsCurrency();
        l.Dependentes = row[14].AsCurrency();
        l.Pensao = row[15].AsCurrency();
        l.ValSest = row[16].AsCurrency();
        l.ValSenat = row[17].AsCurrency();
        l.CodLotacao = row[18].AsInteger();
        FLinhas.push_back(l);
    }
    FSql = sql;
    FCpf = prCPF;
    FRef = prReferencia;
}

void TQRHF_EMP_MV_AUT_CALCMGR::Select_INSS_MC(const std::string &prCPF, int prReferencia, bool prCarregar) {
    Select("bdrefapuinss", prCPF, prReferencia, prCarregar);
}

void TQRHF_EMP_MV_AUT_CALCMGR::Select_IRRF_MC(const std::string &prCPF, int prReferencia, bool prCarregar) {
    Select("bdrefapuirrf", prCPF, prReferencia, prCarregar);
}

template <class F>
Currency TQRHF_EMP_MV_AUT_CALCMGR::Soma(bool prIrrf, const std::string &prCPF, int prReferencia,
                                        const TPosicaoServico &s, bool prIncluiAtual, F prValor) {
    if (prIrrf)
        Select_IRRF_MC(prCPF, prReferencia, false);
    else
        Select_INSS_MC(prCPF, prReferencia, false);
    Currency soma;
    for (const TLinhaMultContratos &l : FLinhas) {
        const bool propria = l.CodEmp == s.CodEmp && l.CodTer == s.CodTer && l.CodContrato == s.CodServ;
        if (prIrrf && l.CodEmp != s.CodEmp)
            continue;
        if (propria) {
            if (prIncluiAtual)
                soma += prValor(l);
            continue;
        }
        const TDateTime data = prIrrf ? l.DataPagamento : l.DataServ;
        if (Anterior(data, l.HoraServ, l.CodContrato, s))
            soma += prValor(l);
    }
    return soma;
}

Currency TQRHF_EMP_MV_AUT_CALCMGR::getBASE_MC_INSS(const std::string &prCPF, int prReferencia,
                                                   const TPosicaoServico &s) {
    return Soma(false, prCPF, prReferencia, s, false, [](const TLinhaMultContratos &l) { return l.BaseInss; });
}

Currency TQRHF_EMP_MV_AUT_CALCMGR::getVALOR_MC_INSS(const std::string &prCPF, int prReferencia,
                                                    const TPosicaoServico &s) {
    return Soma(false, prCPF, prReferencia, s, false, [](const TLinhaMultContratos &l) { return l.ValorInss; });
}

Currency TQRHF_EMP_MV_AUT_CALCMGR::getBASEBRUTA_MC_IRRF(const std::string &prCPF, int prReferencia,
                                                        const TPosicaoServico &s, bool prIncluiAtual) {
    return Soma(true, prCPF, prReferencia, s, prIncluiAtual,
                [](const TLinhaMultContratos &l) { return l.BaseBrutaIr; });
}

Currency TQRHF_EMP_MV_AUT_CALCMGR::getDEDUCOES_MC_IRRF(const std::string &prCPF, int prReferencia,
                                                       const TPosicaoServico &s, bool prIncluiAtual) {
    return Soma(true, prCPF, prReferencia, s, prIncluiAtual,
                [](const TLinhaMultContratos &l) { return l.Pensao + l.ValorInss; });
}

Currency TQRHF_EMP_MV_AUT_CALCMGR::getVALOR_MC_IRRF(const std::string &prCPF, int prReferencia,
                                                    const TPosicaoServico &s) {
    return Soma(true, prCPF, prReferencia, s, false, [](const TLinhaMultContratos &l) { return l.ValorIr; });
}

Currency TQRHF_EMP_MV_AUT_CALCMGR::getSEST_MC(const std::string &prCPF, int prReferencia, const TPosicaoServico &s) {
    return Soma(false, prCPF, prReferencia, s, false, [](const TLinhaMultContratos &l) { return l.ValSest; });
}

Currency TQRHF_EMP_MV_AUT_CALCMGR::getSENAT_MC(const std::string &prCPF, int prReferencia, const TPosicaoServico &s) {
    return Soma(false, prCPF, prReferencia, s, false, [](const TLinhaMultContratos &l) { return l.ValSenat; });
}

void TQRHF_EMP_MV_AUT_CALCMGR::CarregaApuracaoINSS(const std::string &prCPF, int prRefApuINSS, int) {
    Select_INSS_MC(prCPF, prRefApuINSS, false);
    FCpfInss = prCPF;
    FRefInss = prRefApuINSS;
}

void TQRHF_EMP_MV_AUT_CALCMGR::CarregaApuracaoIRRF(const std::string &prCPF, int prRefApuIRRF, int) {
    Select_IRRF_MC(prCPF, prRefApuIRRF, false);
    FCpfIrrf = prCPF;
    FRefIrrf = prRefApuIRRF;
}

bool TQRHF_EMP_MV_AUT_CALCMGR::OutroServico(const TPosicaoServico &s) const {
    for (const TLinhaMultContratos &l : FLinhas)
        if (!(l.CodEmp == s.CodEmp && l.CodTer == s.CodTer && l.CodContrato == s.CodServ))
            return true;
    return false;
}

bool TQRHF_EMP_MV_AUT_CALCMGR::fExisteCalculoINSS(const TPosicaoServico &s) const {
    return FSql.find("bdrefapuinss") != std::string::npos && OutroServico(s);
}

bool TQRHF_EMP_MV_AUT_CALCMGR::fExisteCalculoIRRF(const TPosicaoServico &s) const {
    return FSql.find("bdrefapuirrf") != std::string::npos && OutroServico(s);
}

Currency TQRHF_EMP_MV_AUT_CALCMGR::getBaseMultiplosVinculosINSS(const TPosicaoServico &s, bool prAnteriores,
                                                                const std::string &prLotacao) {
    if (!prAnteriores)
        return Currency();
    if (prLotacao == "*")
        return getBASE_MC_INSS(FCpfInss, FRefInss, s);
    const int lotacao = std::stoi(prLotacao);
    return Soma(false, FCpfInss, FRefInss, s, false,
                [&](const TLinhaMultContratos &l) { return l.CodLotacao == lotacao ? l.BaseInss : Currency(); });
}

Currency TQRHF_EMP_MV_AUT_CALCMGR::getValorMultiplosVinculosINSS(const TPosicaoServico &s, bool prAnteriores) {
    return prAnteriores ? getVALOR_MC_INSS(FCpfInss, FRefInss, s) : Currency();
}

Currency TQRHF_EMP_MV_AUT_CALCMGR::getBaseIRRFAnterior_SemDesconto(const TPosicaoServico &s) {
    return getBASEBRUTA_MC_IRRF(FCpfIrrf, FRefIrrf, s, false);
}

Currency TQRHF_EMP_MV_AUT_CALCMGR::getBaseIRRFAnterior(const TPosicaoServico &s) {
    return getBaseIRRFAnterior_SemDesconto(s) - getDeducoesIRRFAnterior(s);
}

Currency TQRHF_EMP_MV_AUT_CALCMGR::getDeducoesIRRFAnterior(const TPosicaoServico &s) {
    return getDEDUCOES_MC_IRRF(FCpfIrrf, FRefIrrf, s, false);
}

Currency TQRHF_EMP_MV_AUT_CALCMGR::getValorIRRFAnterior(const TPosicaoServico &s) {
    return getVALOR_MC_IRRF(FCpfIrrf, FRefIrrf, s);
}

Currency TQRHF_EMP_MV_AUT_CALCMGR::getBaseMultiplosVinculosIRRF(const TPosicaoServico &s, bool prAnteriores,
                                                                bool prSemDesconto) {
    if (!prAnteriores)
        return Currency();
    return prSemDesconto ? getBaseIRRFAnterior_SemDesconto(s) : getBaseIRRFAnterior(s);
}

Currency TQRHF_EMP_MV_AUT_CALCMGR::getValorMultiplosVinculosIRRF(const TPosicaoServico &s, bool prAnteriores) {
    return prAnteriores ? getValorIRRFAnterior(s) : Currency();
}

int TQRHF_EMP_MV_AUT_CALCMGR::getSequencial(const std::string &prCPF) {
    const TQueryResult r = ConexaoAtual()->Query(
        "select coalesce(max(BDSEQUENCIAL), 0) + 1 from QRHF_EMP_MV_AUT_CALC where BDCPF = ?", {Variant(prCPF)});
    return r.rows.at(0).at(0).AsInteger();
}

std::string TQRHF_EMP_MV_AUT_CALCMGR::GetValueManualCampoRegistro(const std::string &prCampo,
                                                                  const Variant &prValue) const {
    if (FCalculoLancamento && UpperCase(prCampo) == "BDCODCONTRATO" && !prValue.IsNull() && prValue.AsInteger() == 0)
        return kChaveCodServ;
    return "";
}

TListaScript TQRHF_EMP_MV_AUT_CALCMGR::GetInsertListaScript(const TLinhaMultContratos &l) const {
    const std::vector<std::pair<const char *, Variant>> colunas{{"BDCPF", Variant(l.Cpf)},
                                                                {"BDSEQUENCIAL", Variant(l.Sequencial)},
                                                                {"BDDATAPAGAMENTO", Data(l.DataPagamento)},
                                                                {"BDTIPOCALC", Variant(4)},
                                                                {"BDCODEMP", Variant(l.CodEmp)},
                                                                {"BDCODTER", Variant(l.CodTer)},
                                                                {"BDCODCONTRATO", Variant(l.CodContrato)},
                                                                {"BDREFAPUINSS", Variant(l.RefApuInss)},
                                                                {"BDBASEINSS", Variant(l.BaseInss)},
                                                                {"BDVALORINSS", Variant(l.ValorInss)},
                                                                {"BDREFAPUIRRF", Variant(l.RefApuIrrf)},
                                                                {"BDBASEBRUTAIR", Variant(l.BaseBrutaIr)},
                                                                {"BDVALORIR", Variant(l.ValorIr)},
                                                                {"BDDEPENDENTES", Variant(l.Dependentes)},
                                                                {"BDPENSAO", Variant(l.Pensao)},
                                                                {"BDVALSEST", Variant(l.ValSest)},
                                                                {"BDVALSENAT", Variant(l.ValSenat)}};
    // A column the hook answers is written in as its text; the others go as parameters.
    std::string nomes, valores;
    std::vector<Variant> params;
    for (const auto &[nome, valor] : colunas) {
        nomes += std::string(nomes.empty() ? "" : ", ") + nome;
        const std::string manual = GetValueManualCampoRegistro(nome, valor);
        valores += std::string(valores.empty() ? "" : ", ") + (manual.empty() ? "?" : manual);
        if (manual.empty())
            params.push_back(valor);
    }
    const std::string contrato = GetValueManualCampoRegistro("BDCODCONTRATO", Variant(l.CodContrato));
    TListaScript r;
    if (contrato.empty())
        r.Add("delete from QRHF_EMP_MV_AUT_CALC where BDTIPOCALC = 4 and BDCODEMP = ? and BDCODTER = ? and "
              "BDCODCONTRATO = ?",
              {Variant(l.CodEmp), Variant(l.CodTer), Variant(l.CodContrato)});
    r.Add("insert into QRHF_EMP_MV_AUT_CALC (" + nomes + ") values (" + valores + ")", std::move(params));
    return r;
}

void TQRHF_EMP_MV_AUT_CALCMGR::Grava(const TLinhaMultContratos &l) {
    if (FCalculoLancamento)
        return;
    TConexao &con = *ConexaoAtual();
    for (const TScriptItem &i : GetInsertListaScript(l))
        con.Execute(i.sql, i.params);
    AtualizaRegistroMemoria(l);
}

void TQRHF_EMP_MV_AUT_CALCMGR::AtualizaConjunto(std::vector<TLinhaMultContratos> &prLinhas, const std::string &prSql,
                                                const std::string &prCpf, int prRef, const TLinhaMultContratos &l) {
    prLinhas.erase(std::remove_if(prLinhas.begin(), prLinhas.end(),
                                  [&](const TLinhaMultContratos &x) {
                                      return x.CodEmp == l.CodEmp && x.CodTer == l.CodTer &&
                                             x.CodContrato == l.CodContrato;
                                  }),
                   prLinhas.end());
    if (prSql.empty())
        return; // nothing loaded: the next question reads the table
    const int ref = prSql.find("bdrefapuinss") != std::string::npos ? l.RefApuInss : l.RefApuIrrf;
    if ((prCpf.empty() || prCpf == l.Cpf) && (prRef <= 0 || prRef == ref))
        prLinhas.push_back(l);
}

void TQRHF_EMP_MV_AUT_CALCMGR::AtualizaRegistroMemoria(const TLinhaMultContratos &l) {
    AtualizaConjunto(FLinhas, FSql, FCpf, FRef, l);
    AtualizaConjunto(FOutro.Linhas, FOutro.Sql, FOutro.Cpf, FOutro.Ref, l);
}

} // namespace folha
