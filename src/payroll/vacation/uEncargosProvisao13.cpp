/*
 * Answers what charges weigh on a company's 13th-salary provision and builds the statements for
 * the individual values. Yes/no answers per month are kept in maps, the month counts are built
 * from them, and an employee's share of relief months is built from the counts and the month flags
 * they leave behind. The rates take a separate path: they are read for the employee on which the
 * calculation stands, reduced by the relief, and kept by company, month and rate group. Because
 * the counts belong to one provision month, Reinicia must run before the object is used for
 * another.
 */
#include "payroll/vacation/uEncargosProvisao13.h"

#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/jovcomp/uUtilPBM.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uQRH_EMP_TPBM_RECMGR.h"

#include <memory>

namespace folha {

namespace {

std::string Chave(int prEmpresa, int prRef) { return std::to_string(prEmpresa) + "." + std::to_string(prRef); }

//! A flag column that may hold a code or a "TRUE"/"FALSE" text: set when not 0 (or "TRUE").
bool Marcado(TField f) {
    if (f.IsNull())
        return false;
    const std::string t = UpperCase(Trim(f.AsString()));
    // Texts are settled here, before the numeric reading below; an empty text counts as not set.
    if (t == "TRUE" || t == "FALSE" || t.empty())
        return t == "TRUE";
    return f.AsInteger() != 0;
}

//! Whether the company's flag column of the view is set in the month (the view reads W_ANOMES).
bool ParticipaEm(const char *prSql, const char *prColuna, int prEmpresa, int prRef) {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    // The month must be set before the statement is given, because the view filters by it.
    q->SetCompentencia(prRef);
    q->CommandText(std::string(prSql) + std::to_string(prEmpresa));
    return !q->IsEmpty() && Marcado(q->FN(prColuna));
}

//! The kind of employer INSS rate of an employee class: 2 directors, 3 self-employed, 0 employees.
int GrupoINSS(int prClasse) {
    // Both the choice of rate and the key of the stored rates go through this grouping, so a class
    // moved to another group changes the two together.
    if (prClasse == 2)
        return 2;
    return prClasse == 3 || prClasse == 11 ? 3 : 0;
}

const Currency Cem = Currency::FromUnits(100);

} // namespace

TEncargosProvisao13::TEncargosProvisao13(int prReferencia, TCalculo *prCalculo)
    : FReferencia(prReferencia), FCalculo(prCalculo) {}

TEncargosProvisao13::~TEncargosProvisao13() = default;

bool TEncargosProvisao13::ParticipaPBM(int prEmpresa, int prReferencia) {
    // The key joins company and month, so company 5 in March 2024 is stored as "5.202403" and
    // asked of the database once.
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
    // The key holds the company alone, so a stored count is valid for the current provision month
    // and has to be dropped when that month changes.
    const std::string k = std::to_string(prEmpresa);
    if (auto it = FMesesSimples.find(k); it != FMesesSimples.end())
        return it->second.FMeses;
    // The month is split as YYYYMM: 202403 gives year 2024 and month 3, so January to March are
    // asked.
    const int ano = FReferencia / 100;
    int n = 0;
    // The assignment inside the sum records the month's flag while counting it, and the array is
    // indexed from 0, so March goes to position 2.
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
        // A month under Simples is no relief month even if the company has a relief configuration.
        // Simples is asked only when the relief answer is yes, which saves a read for companies
        // outside the regime.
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
    // Without a relief month in the year both numbers stay as the record's defaults. This call
    // also has to come before the loops below, which read the flags it records.
    if (GetQtdMesesPBM(prEmp) <= 0)
        return r;
    const int ano = FReferencia / 100, mes = FReferencia % 100;
    // The months worked are the divisor unless the Simples adjustment below replaces them.
    r.FTotal = prMesesTrab;
    const int simples = GetQtdMesesSimples(prEmp);
    if (simples > 0) {
        // Finds the first month that is both a relief month and a month of 13th right. If there is
        // none, the provision's month stands in for it.
        int entrada = FReferencia;
        for (int m = 1; m <= mes; ++m)
            if (prDireito13PBM(m) && FArrayMesPBMEmp[size_t(m - 1)]) {
                entrada = ano * 100 + m;
                break;
            }
        // Someone admitted before that month has the Simples months taken out of the divisor. For
        // June, with Simples in January and February and relief from March, an employee of earlier
        // years gets 6 - 2 = 4, and his relief months are also 4. One admitted in April has April
        // as his first month, which is not later than his admission, so he keeps his 3 months
        // worked.
        if (prRefAdmissao < entrada)
            r.FTotal = mes - simples;
    }
    for (int m = 1; m <= mes; ++m)
        if (prDireito13PBM(m) && FArrayMesPBMEmp[size_t(m - 1)])
            ++r.FPBM;
    return r;
}

TPropMesesPBMCol TEncargosProvisao13::GetQtdMesesPBMColaborador(int prEmp, int /*prCol*/) {
    TIntCalc *ic = FCalculo ? FCalculo->GetIntCalc() : nullptr;
    // Without a calculation or its interpreter there are no months to read, so an empty result is
    // returned.
    if (!ic)
        return {};
    const TDateTime adm = FCalculo->GetDATAADMCOL();
    // Maternity months are added because they count for the divisor. A missing admission date
    // becomes 0, which is lower than any YYYYMM month, so the employee is treated as admitted
    // before the relief began.
    return GetQtdMesesPBMColaborador(
        prEmp, ic->fMesesTrab() + ic->fMesesTrabMatEmp(), [ic](int m) { return ic->GetDireito13PBM(m); },
        adm.IsNull() ? 0 : adm.Referencia());
}

bool TEncargosProvisao13::GetIsIsentoFap(int prCodEmp, int prCodGPSSimples) {
    if (prCodGPSSimples == 1 || prCodGPSSimples == 2 || prCodGPSSimples == 5)
        return true;
    try {
        std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
        // The month comes from the session's W_ANOMES and not from a parameter, so it must already
        // be set when this is called. The descending order takes the framework in force, that is,
        // the latest one starting in or before that month.
        q->CommandText("SELECT FIRST 1 F_ENQFED.BDCODENQFED FROM TENQFED F_ENQFED WHERE F_ENQFED.BDCODEMP = " +
                       std::to_string(prCodEmp) +
                       " AND F_ENQFED.BDREFEMP <= (SELECT RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') AS "
                       "BDCOMPETENCIA FROM RDB$DATABASE) ORDER BY F_ENQFED.BDREFEMP DESC");
        if (!q->IsEmpty() && !q->FN("BDCODENQFED").IsNull() && q->FN("BDCODENQFED").AsInteger() == 4)
            return true;
        q->CommandText("SELECT FIRST 1 F_SEFIP.BDCATSEFIPEMP, F_SEFIP.BDISENFILEMP FROM VW_QRHF_BASE_TEMPSEFIP F_SEFIP "
                       "WHERE F_SEFIP.BDCODEMP = " +
                       std::to_string(prCodEmp));
        // Each column is tested for null before its value is read, so an incomplete registration
        // does not exempt the company. An exemption below 100 is partial and does not count
        // either.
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
    // Both sides are YYYYMM numbers, so comparing them as integers follows the calendar. With a
    // start of 202310, September 2023 gives false and October 2023 gives true. A start of 0 means
    // none was set.
    return ref > 0 && FReferencia >= ref;
}

Currency TEncargosProvisao13::GetPercINSSClasse(TEmpCalc &prEmp, int prClasse) {
    switch (GrupoINSS(prClasse)) {
    case 2: return prEmp.GetEmpEmp();
    case 3: return prEmp.GetAutEmp();
    default: return prEmp.GetFunEmp();
    }
}

void TEncargosProvisao13::CarregaPercentuais(TEmpCalc &prEmp, int prClasse, Currency &prPercINSS,
                                             Currency &prPercCNAE, Currency &prPercTerc) {
    prPercINSS = GetPercINSSClasse(prEmp, prClasse);
    prPercCNAE = prEmp.GetPercCNAE_FAP();
    prPercTerc = prEmp.GetPercTerceiros();
    // The exemption clears RAT and third parties and leaves the employer INSS rate as read.
    if (GetIsIsentoFap(prEmp.GetCODEMP(), prEmp.GetSimplesGPS()))
        prPercCNAE = prPercTerc = Currency();
}

void TEncargosProvisao13::CarregaPercentualImpRef(int prRef, Currency &prPercINSS, Currency &prPercCNAE,
                                                  Currency &prPercTerc, Currency &prPercINSSSemDesoneracao,
                                                  Currency &prPBM) {
    // Clearing first lets each early exit and a month without parameters return zeros instead of
    // the caller's old values.
    prPercINSS = prPercCNAE = prPercTerc = prPercINSSSemDesoneracao = prPBM = Currency();
    if (!FCalculo || FCalculo->Eof())
        return;
    const int empresa = FCalculo->GetCODEMP(), classe = FCalculo->GetClasse();
    // The employer INSS rate depends on the employee's class: a director asked first must not give his
    // rate to the employees of the company.
    const std::string chave = Chave(empresa, prRef) + "." + std::to_string(GrupoINSS(classe));
    if (auto it = FListaPercentuais.find(chave); it != FListaPercentuais.end()) {
        const TObjPercProv &o = it->second;
        prPercINSS = o.wInss;
        prPercINSSSemDesoneracao = o.wInssSemDesoneracao;
        prPercCNAE = o.wRAT;
        prPercTerc = o.wTerc;
        prPBM = o.wPBM;
        return;
    }

    std::unique_ptr<TEmpCalc> emp(TEmpCalc::CreateMgr(nullptr, false));
    emp->SelectProvisoes("BDCODEMP = " + std::to_string(empresa), prRef);
    if (!emp->IsEmpty()) {
        CarregaPercentuais(*emp, classe, prPercINSS, prPercCNAE, prPercTerc);
        // Must be copied here, before the relief below lowers the rate, because callers receive
        // both values.
        prPercINSSSemDesoneracao = prPercINSS;
        // The revenue is read only for a company with an INSS rate to reduce and a block-P
        // configuration; others keep the full rate and a relieved share of 0.
        if (prPercINSS > Currency() && emp->GetCodConfBlocoP() != 0) {
            // The 13th salary's share of relieved revenue, from the head office's revenue (the relief is
            // the head office's, as the month's own rate takes it).
            const int matriz = emp->GetCodMatriz();
            std::unique_ptr<TQRH_EMP_TPBM_RECMGR> bases(TQRH_EMP_TPBM_RECMGR::CreateMgr(nullptr, false));
            bases->SelectBasesPBM13Sal("BDCODEMP = " + std::to_string(matriz), prRef);
            const Currency taxa = prPercINSS;
            if (!bases->IsEmpty() && bases->SearchKey("BDCODEMP", {Variant(matriz)})) {
                const TParcelaPBM w =
                    GetPercentualPBMAjustado({bases->FN("bdbase").AsCurrency(), bases->FN("bdbasefat").AsCurrency()});
                Currency parte = w.parte, total = w.total; // the share: parte / total
                // A percentage set for the 13th salary overrides the revenue: positive values
                // become the share out of 100, zero cancels the relief, and a negative value
                // leaves the revenue share in force.
                const Currency d = FCalculo->GetPercentualDesoneracao13(prRef);
                if (d > Currency())
                    parte = d, total = Cem;
                else if (d.IsZero())
                    parte = Currency(), total = Cem;
                // Also keeps the divisions below from dividing by zero.
                if (total.IsZero()) // no revenue: nothing relieved
                    parte = Currency(), total = Cem;
                // With a rate of 20 and a share of 30 out of 120, the rate becomes 20 * 90 / 120 =
                // 15 and the relieved share 25 percent. With an own percentage of 40, they become
                // 12 and 40.
                prPercINSS = MulDiv(taxa, total - parte, total, 4);
                prPBM = MulDiv(Cem, parte, total, 4);
            } else {
                // No revenue registered: the whole payroll is relieved, unless the 13th salary has a
                // relief percentage of its own (or none at all).
                prPBM = Cem;
                const Currency d = FCalculo->GetPercentualDesoneracao13(FCalculo->FReferencia);
                if (d > Currency()) {
                    prPBM = d;
                    // For a rate of 20 and a percentage of 40 this gives 20 * 60 / 100 = 12.
                    prPercINSS = MulDiv(taxa, Cem - d, Cem, 4);
                } else if (d.IsZero()) {
                    // No relief on the 13th salary: the full rate, and no share to take out of the base.
                    prPBM = Currency();
                } else {
                    // A negative percentage means no own setting, so the full relief stands: the
                    // rate drops to 0 and the share stays at 100.
                    prPercINSS = Currency();
                }
            }
        }
    }
    // Zeros are stored too, so a month without parameters is not read again for each employee.
    FListaPercentuais[chave] = {empresa, prRef, prPercINSS, prPercCNAE, prPercTerc, prPercINSSSemDesoneracao, prPBM,
                                Currency()};
}

void TEncargosProvisao13::ZeraDados() { FListaPercentuais.clear(); }

void TEncargosProvisao13::Reinicia(int prReferencia) {
    FReferencia = prReferencia;
    // The stored rates can outlive this call because their keys carry the month. The month counts
    // cannot, since their keys hold just the company.
    FListaPBM.clear();
    FListaSimples.clear();
    FMesesPBM.clear();
    FMesesSimples.clear();
    FArrayMesPBMEmp = {};
    FArrayMesSimplesEmp = {};
}

void TEncargosProvisao13::CarregaMesesPBM13() {
    if (!wSqlMesesPBM)
        wSqlMesesPBM.reset(TSQLMGR::CreateMgr(nullptr));
    // Read for every employee: bound, so that the statement is prepared once.
    const Variant emp(FCalculo ? FCalculo->GetCODEMP() : 0), col(FCalculo ? FCalculo->GetCODCOL() : 0);
    const Variant ref(FCalculo ? FCalculo->FReferencia : FReferencia);
    const std::string meses = "fn.bdcodemp, fn.bdcodcol,fn.bdjan, fn.bdfev, fn.bdmar, fn.bdabr, fn.bdmai, fn.bdjun, "
                              "fn.bdjul, fn.bdago, fn.bdset, fn.bdout, fn.bdnov, fn.bddez ";
    // The three values are bound twice, once for each half of the union, so their order must
    // follow the question marks. UNION ALL keeps equal rows from the two payrolls, and the reader
    // must expect several rows for one employee.
    wSqlMesesPBM->CommandText("select " + meses +
                                  " from QRHF_EMP_TFOLHANORMAL fn  where fn.bdcodemp = ? and fn.bdcodcol = ? and "
                                  "fn.bdreffn = ? and fn.bdtagfn is null union all  select " +
                                  meses +
                                  " from qrhf_emp_tfolhatomador fn  where fn.bdcodemp = ? and fn.bdcodcol = ? and "
                                  "fn.bdreftomador = ?",
                              {emp, col, ref, emp, col, ref});
}

std::string TEncargosProvisao13::getSQLGPSIND(const std::string &prCodEmp, const std::string &prCodCol) {
    const auto cond = [](const std::string &c, const char *coluna) {
        if (c.empty())
            return std::string("null");
        // The condition travels as a text argument of the procedure, hence the quotes. For March
        // 2024, "bdcodemp = 5" and no employee condition give
        // SP_VAL_GPS_PROV_13(202403,'x.BDCODEMP = 5',null).
        return QuotedStr(StringReplace(UpperCase(c), coluna, std::string("x.") + coluna));
    };
    return "select * from SP_VAL_GPS_PROV_13(" + std::to_string(FReferencia) + "," + cond(prCodEmp, "BDCODEMP") +
           "," + cond(prCodCol, "BDCODCOL") + ")";
}

std::string TEncargosProvisao13::getSQLPISIND(const std::string &prCodEmp, const std::string &prCodCol) {
    std::string where;
    // The first condition opens the WHERE and later ones are joined with "and", so either filter
    // may be empty.
    const auto junta = [&](const std::string &c) { where += (where.empty() ? " where " : " and ") + c; };
    if (!prCodEmp.empty())
        junta(StringReplace(UpperCase(prCodEmp), "BDCODEMP", "x.BDCODEMP"));
    // A condition over the temporary table gets the alias in front and keeps its case; it must
    // therefore start with the column name.
    if (!prCodCol.empty())
        junta(prCodCol.find("TEMP_FILTRO_COLCON_REL") != std::string::npos
                  ? "X." + prCodCol
                  : StringReplace(UpperCase(prCodCol), "BDCODCOL", "x.BDCODCOL"));
    // This condition is added in every case, so the clause is never empty. It also drops rows with
    // no match in tdarfpadrao, whose month is null after the outer join.
    junta(" y.bdreferencia = " + std::to_string(FReferencia));
    // The sums give one row per company, employee and bdcodtpcc for the month, however many
    // individual values lie behind it.
    return "select x.bdcodemp,x.bdcodcol,x.bdcodtpcc,y.bdreferencia,sum(bdvalorfn) bdvalorfn,sum(bdvalorfe) "
           "bdvalorfe,sum(bdvalor13) bdvalor13 from qrhf_emp_darf_pis_ind x "
           " left outer join tdarfpadrao y on (x.bdcodemp = y.bdcodemp and x.BDCHAVEDARF = y.BDCHAVEDARF) " +
           where + " group by x.bdcodemp,x.bdcodcol,x.bdcodtpcc,y.bdreferencia";
}

} // namespace folha
