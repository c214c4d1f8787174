#include "payroll/vacation/uEncargosProvisao13.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uTabela.h"

#include <memory>

namespace folha {

namespace {

std::string Chave(int prEmpresa, int prRef) { return std::to_string(prEmpresa) + "." + std::to_string(prRef); }

//! A flag column that may hold a code or a "TRUE"/"FALSE" text: set when not 0 (or "TRUE").
bool Marcado(TField f) {
    if (f.IsNull())
        return false;
    const std::string t = UpperCase(Trim(f.AsString()));
    if (t == "TRUE" || t == "FALSE" || t.empty())
        return t == "TRUE";
    return f.AsInteger() != 0;
}

//! Whether the company's flag column of the view is set in the month (the view reads W_ANOMES).
bool ParticipaEm(const char *prSql, const char *prColuna, int prEmpresa, int prRef) {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->SetCompentencia(prRef);
    q->CommandText(std::string(prSql) + std::to_string(prEmpresa));
    return !q->IsEmpty() && Marcado(q->FN(prColuna));
}

} // namespace

bool TEncargosProvisao13::ParticipaPBM(int prEmpresa, int prReferencia) {
    const std::string k = Chave(prEmpresa, prReferencia);
    if (auto it = FListaPBM.find(k); it != FListaPBM.end())
        return it->second.FParticipa;
    TObjPBMEmp &o = FListaPBM[k] = {prEmpresa, prReferencia, false};
    o.FParticipa = ParticipaEm("select BDCODCONFBLOCOP from VW_QEF_BASE_TEMPPARGER where bdcodemp = ",
                               "BDCODCONFBLOCOP", prEmpresa, prReferencia);
    return o.FParticipa;
}

bool TEncargosProvisao13::ParticipaSimples(int prEmpresa, int prReferencia) {
    const std::string k = Chave(prEmpresa, prReferencia);
    if (auto it = FListaSimples.find(k); it != FListaSimples.end())
        return it->second.FParticipa;
    TObjSimplesEmp &o = FListaSimples[k] = {prEmpresa, prReferencia, false};
    o.FParticipa = ParticipaEm("select BDSIMPLESGPS from VW_QRHF_BASE_TEMPGPS where bdcodemp = ", "BDSIMPLESGPS",
                               prEmpresa, prReferencia);
    return o.FParticipa;
}

int TEncargosProvisao13::GetQtdMesesSimples(int prEmpresa) {
    const std::string k = std::to_string(prEmpresa);
    if (auto it = FMesesSimples.find(k); it != FMesesSimples.end())
        return it->second.FMeses;
    const int ano = FReferencia / 100;
    int n = 0;
    for (int m = 1; m <= FReferencia % 100; ++m)
        n += (FArrayMesSimplesEmp[size_t(m - 1)] = ParticipaSimples(prEmpresa, ano * 100 + m)) ? 1 : 0;
    FMesesSimples[k].FMeses = n;
    return n;
}

int TEncargosProvisao13::GetQtdMesesPBM(int prEmpresa) {
    const std::string k = std::to_string(prEmpresa);
    if (auto it = FMesesPBM.find(k); it != FMesesPBM.end())
        return it->second.FMeses;
    const int ano = FReferencia / 100;
    int n = 0;
    for (int m = 1; m <= FReferencia % 100; ++m) {
        const int ref = ano * 100 + m;
        n += (FArrayMesPBMEmp[size_t(m - 1)] = ParticipaPBM(prEmpresa, ref) && !ParticipaSimples(prEmpresa, ref)) ? 1
                                                                                                                : 0;
    }
    FMesesPBM[k].FMeses = n;
    return n;
}

TPropMesesPBMCol TEncargosProvisao13::GetQtdMesesPBMColaborador(int prEmp, int prMesesTrab,
                                                                const std::function<bool(int)> &prDireito13PBM,
                                                                int prRefAdmissao) {
    TPropMesesPBMCol r;
    if (GetQtdMesesPBM(prEmp) <= 0)
        return r;
    const int ano = FReferencia / 100, mes = FReferencia % 100;
    r.FTotal = prMesesTrab;
    const int simples = GetQtdMesesSimples(prEmp);
    if (simples > 0) {
        int entrada = FReferencia;
        for (int m = 1; m <= mes; ++m)
            if (prDireito13PBM(m) && FArrayMesPBMEmp[size_t(m - 1)]) {
                entrada = ano * 100 + m;
                break;
            }
        if (prRefAdmissao < entrada)
            r.FTotal = mes - simples;
    }
    for (int m = 1; m <= mes; ++m)
        if (prDireito13PBM(m) && FArrayMesPBMEmp[size_t(m - 1)])
            ++r.FPBM;
    return r;
}

bool TEncargosProvisao13::GetIsIsentoFap(int prCodEmp, int prCodGPSSimples) {
    if (prCodGPSSimples == 1 || prCodGPSSimples == 2 || prCodGPSSimples == 5)
        return true;
    try {
        std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
        q->CommandText("SELECT FIRST 1 F_ENQFED.BDCODENQFED FROM TENQFED F_ENQFED WHERE F_ENQFED.BDCODEMP = " +
                       std::to_string(prCodEmp) +
                       " AND F_ENQFED.BDREFEMP <= (SELECT RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') AS "
                       "BDCOMPETENCIA FROM RDB$DATABASE) ORDER BY F_ENQFED.BDREFEMP DESC");
        if (!q->IsEmpty() && !q->FN("BDCODENQFED").IsNull() && q->FN("BDCODENQFED").AsInteger() == 4)
            return true;
        q->CommandText("SELECT FIRST 1 F_SEFIP.BDCATSEFIPEMP, F_SEFIP.BDISENFILEMP FROM VW_QRHF_BASE_TEMPSEFIP F_SEFIP "
                       "WHERE F_SEFIP.BDCODEMP = " +
                       std::to_string(prCodEmp));
        return !q->IsEmpty() && !q->FN("BDCATSEFIPEMP").IsNull() && q->FN("BDCATSEFIPEMP").AsInteger() == 1 &&
               !q->FN("BDISENFILEMP").IsNull() && q->FN("BDISENFILEMP").AsCurrency() >= Currency::FromUnits(100);
    } catch (const std::exception &) {
        return false;
    }
}

bool TEncargosProvisao13::EhDCTF(int prEmpresa) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDREFINIDCTFWEB from QRH_ESOCIAL_TFASEAMENTO where BDCODEMP = " +
                   std::to_string(prEmpresa));
    if (q->IsEmpty() || q->FN("BDREFINIDCTFWEB").IsNull())
        return false;
    const int ref = q->FN("BDREFINIDCTFWEB").AsInteger();
    return ref > 0 && FReferencia >= ref;
}

std::string TEncargosProvisao13::getSQLGPSIND(const std::string &prCodEmp, const std::string &prCodCol) {
    const auto cond = [](const std::string &c, const char *coluna) {
        if (c.empty())
            return std::string("null");
        return QuotedStr(StringReplace(UpperCase(c), coluna, std::string("x.") + coluna));
    };
    return "select * from SP_VAL_GPS_PROV_13(" + std::to_string(FReferencia) + "," + cond(prCodEmp, "BDCODEMP") +
           "," + cond(prCodCol, "BDCODCOL") + ")";
}

std::string TEncargosProvisao13::getSQLPISIND(const std::string &prCodEmp, const std::string &prCodCol) {
    std::string where;
    const auto junta = [&](const std::string &c) { where += (where.empty() ? " where " : " and ") + c; };
    if (!prCodEmp.empty())
        junta(StringReplace(UpperCase(prCodEmp), "BDCODEMP", "x.BDCODEMP"));
    if (!prCodCol.empty())
        junta(prCodCol.find("TEMP_FILTRO_COLCON_REL") != std::string::npos
                  ? "X." + prCodCol
                  : StringReplace(UpperCase(prCodCol), "BDCODCOL", "x.BDCODCOL"));
    junta(" y.bdreferencia = " + std::to_string(FReferencia));
    return "select x.bdcodemp,x.bdcodcol,x.bdcodtpcc,y.bdreferencia,sum(bdvalorfn) bdvalorfn,sum(bdvalorfe) "
           "bdvalorfe,sum(bdvalor13) bdvalor13 from qrhf_emp_darf_pis_ind x "
           " left outer join tdarfpadrao y on (x.bdcodemp = y.bdcodemp and x.BDCHAVEDARF = y.BDCHAVEDARF) " +
           where + " group by x.bdcodemp,x.bdcodcol,x.bdcodtpcc,y.bdreferencia";
}

} // namespace folha
