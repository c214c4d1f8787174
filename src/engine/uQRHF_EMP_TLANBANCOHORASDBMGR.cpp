// The time bank's manager. The balance procedure adds the entries up in minutes, so that hh.mm amounts
// add as hours, and answers in the company's notation; the import's checks report, they never refuse.
#include "engine/uQRHF_EMP_TLANBANCOHORASDBMGR.h"

#include "platform/Referencia.h"
#include "platform/StringUtils.h"

#include <cstdio>

namespace folha {

namespace banco_horas {

//! A date written for the user, DD/MM/YYYY.
std::string DataExibicao(TDateTime prData) {
    // Ten characters and the terminator fit in the 16 bytes for a four-digit year, and snprintf
    // cuts rather than overruns. Day 5, month 3 of 2024 gives 05/03/2024.
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", prData.Day(), prData.Month(), prData.Year());
    return texto;
}

} // namespace banco_horas

// Defined here because the header only declares TSQLMGR, and the unique_ptr that holds one needs
// the complete type to destroy it.
TQRHF_EMP_TLANBANCOHORASMGR::~TQRHF_EMP_TLANBANCOHORASMGR() = default;

TQRHF_EMP_TLANBANCOHORASMGR *TQRHF_EMP_TLANBANCOHORASMGR::CreateMgr(TComponent *prOwner, bool prCad,
                                                                    bool prIntegracao) {
    auto *m = Criar(prOwner, Modulos.Modulo(prCad), prIntegracao ? TPostType::tpIntegracao : TPostType::tpTable);
    // Only an import manager gets these helpers. FDAOImp is a separate manager of the plain table
    // type, so deleting a replaced entry does not disturb the row that the import is checking.
    if (prIntegracao) {
        m->FDAOImp.reset(Criar(nullptr, Modulos.Modulo(prCad), TPostType::tpTable));
        m->FDAOAux.reset(TSQLMGR::CreateMgr(nullptr));
    }
    return m;
}

TQRHF_EMP_TLANBANCOHORASMGR *TQRHF_EMP_TLANBANCOHORASMGR::CreateMgrFirst0(TComponent *prOwner, bool prCad) {
    return Criar(prOwner, Modulos.Modulo(prCad), TPostType::tpFirst0);
}

// Replacement is off after each initialisation; an import that wants it must set
// SubstituirImportacao afterwards.
bool TQRHF_EMP_TLANBANCOHORASMGR::Inicializa() {
    FSubstituirImportacao = false;
    return TDAOFactory::Inicializa();
}

void TQRHF_EMP_TLANBANCOHORASMGR::SelectSaldoCompetencia(const std::string &prEmpresa, const std::string &prColab,
                                                         int prRef) {
    // The conditions are bound: the call is prepared once whatever the employees (a run's simulations select
    // one employee at a time).
    CommandText("select * from QRHF_SP_BANCO_HORAS(?, ?, ?)", {Variant(prEmpresa), Variant(prColab), Variant(prRef)});
    SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

// Runs the balance select on this same manager, so the rows it held before are lost to the caller.
Currency TQRHF_EMP_TLANBANCOHORASMGR::GetSaldoInicial(int prEmpresa, int prColab, int prRef) {
    SelectSaldoCompetencia("bdcodemp = " + std::to_string(prEmpresa), "bdcodcol = " + std::to_string(prColab), prRef);
    First();
    // No row for the employee means a zero balance, not an error.
    return Eof() ? Currency() : FN("BDSALDOINICIAL").AsCurrency();
}

void TQRHF_EMP_TLANBANCOHORASMGR::SelectReferenciaEmHoras(int prEmpresa, int prRef) {
    SetCompentencia(prRef);
    // The balance select may have indexed this manager by employee: this row has no such columns.
    SetIndexFieldNames("");
    CommandText("select BDREFHOREMP from VW_QRHF_BASE_TEMPCALC where BDCODEMP = " + std::to_string(prEmpresa));
}

void TQRHF_EMP_TLANBANCOHORASMGR::SelectConsulta(const std::string &prEmpresa, const std::string &prColaborador) {
    // The conditions name the entries' columns by the alias bh.
    std::string sql =
        "select bh.bdcodemp, emp.bdnomemp,bh.bdcodcol, col.bdnomcol,bh.bdreferencia, bh.bddebito, "
        "bh.bdcredito, "
        "bh.BDCODTIPO, PADRAO.BDDESCRICAO  from QRHF_EMP_TLANBANCOHORAS bh  join vw_tempresas_ref_join emp on "
        "(bh.bdcodemp = emp.bdcodemp)  left outer join vw_qrh_emp_tcolcon_cad col on (bh.bdcodemp = col.bdcodemp "
        "and bh.bdcodcol = col.bdcodcol)  left outer join TIPOS_LANCAMENTOS_PADRAO PADRAO on (PADRAO.BDCODTIPO = "
        "bh.BDCODTIPO) ";
    // The employee condition counts only when a company is given; alone it is ignored and all the
    // entries are listed. Both are spliced as they come, so they need the bh prefix: bdcodemp also
    // exists in the joined tables and would be ambiguous without it.
    if (!Trim(prEmpresa).empty()) {
        sql += " where " + prEmpresa;
        if (!Trim(prColaborador).empty())
            sql += " and " + prColaborador;
    }
    // Drops the employee index that a balance select may have left on this manager.
    SetIndexFieldNames("");
    CommandText(sql);
}

// Company, employee and competence together identify the entry; the delete goes straight to the
// database through eaExecute.
void TQRHF_EMP_TLANBANCOHORASMGR::DeleteLanc(int prEmp, int prCol, int prRef) {
    CommandText("delete from QRHF_EMP_TLANBANCOHORAS where BDCODEMP = " + std::to_string(prEmp) +
                    " and BDCODCOL = " + std::to_string(prCol) + " and BDREFERENCIA = " + std::to_string(prRef),
                TExecuteAs::eaExecute);
}

std::string TQRHF_EMP_TLANBANCOHORASMGR::GetSqlBancoHorasExistentes(const Variant &prCODEMP,
                                                                    const std::string &prWhere) {
    std::string where;
    // Null leaves the company out of the filter, but 0 is a value like any other and selects
    // company 0.
    if (!prCODEMP.IsNull())
        where = "bdCODEMP = " + std::to_string(prCODEMP.AsInteger());
    // prWhere must come without a leading "where" or "and", since both are added here. Company 2
    // with "bdCODCOL = 5" gives "where bdCODEMP = 2 and bdCODCOL = 5", apart from extra spaces;
    // with neither part there is no where clause.
    if (!Trim(prWhere).empty()) {
        if (!Trim(where).empty())
            where += " and ";
        where += " " + prWhere + " ";
    }
    if (!Trim(where).empty())
        where = " where " + where + " ";
    return "Select * from QRHF_EMP_TLANBANCOHORAS" + where + " order by bdCODEMP,bdCODCOL,bdREFERENCIA ";
}

void TQRHF_EMP_TLANBANCOHORASMGR::SetDAOBancoHorasExistentes(const Variant &prCODEMP, const std::string &prWhere) {
    // The manager is created on the first call and reused, so a later call reloads it with the new
    // filter.
    if (!FDAOBancoHorasExistente)
        FDAOBancoHorasExistente.reset(CreateMgr(nullptr, false, false));
    FDAOBancoHorasExistente->CommandText(GetSqlBancoHorasExistentes(prCODEMP, prWhere));
    // These are the same fields, in the same order, that GetInconsistenciaRegistroDAO passes to
    // SearchKey.
    FDAOBancoHorasExistente->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDREFERENCIA");
}

TCategoriaInconsistencia TQRHF_EMP_TLANBANCOHORASMGR::GetArrayCategoryInconsistencia() {
    return {"Empresa: " + std::to_string(GetCODEMP()), "Colaborador: " + std::to_string(GetCODCOL())};
}

// Works on the current entry and never stops early: one entry can collect several findings, all
// under the same company and employee categories.
void TQRHF_EMP_TLANBANCOHORASMGR::GetInconsistenciaRegistroDAO(TInconsistencias_JOV &prInconsistencia) {
    const TCategoriaInconsistencia categorias = GetArrayCategoryInconsistencia();
    const int emp = GetCODEMP(), col = GetCODCOL(), ref = GetREFERENCIA();
    const auto atencao = [&](const std::string &texto) { prInconsistencia.Add_Atencao(texto, categorias); };
    if (ref == 0)
        atencao("Lançamento de banco de horas: competência não informada!");
    if (col == 0)
        atencao("Lançamento de banco de horas: colaborador não informado!");

    // The codes are the entry's own integers: bound, never spliced.
    auto consulta = [&](const std::string &sql) { return Conexao().Query(sql, {Variant(emp), Variant(col)}); };
    const auto rescisao = consulta("select bddatarescisao from qrh_emp_trescisao where bdcodemp = ? and bdcodcol = ?");
    // Compares the last day of the entry's month with the termination date. For a termination on
    // 15 March, an entry of March is reported (31 is not before 15) and one of February is not.
    // ReferenciaValida comes first so that a missing or malformed competence never reaches
    // UltimoDiaMes.
    if (!rescisao.rows.empty() && !rescisao.rows[0][0].IsNull() && ReferenciaValida(ref) &&
        UltimoDiaMes(ref).DateNumber() >= rescisao.rows[0][0].AsDateTime().DateNumber())
        atencao("Lançamento de banco de horas: colaborador está demitido!");

    // Runs only if SetDAOBancoHorasExistentes loaded the existing entries beforehand; without them
    // no duplicate is noticed.
    if (FDAOBancoHorasExistente && FDAOBancoHorasExistente->SearchKey("BDCODEMP;BDCODCOL;BDREFERENCIA",
                                                                      {Variant(emp), Variant(col), Variant(ref)})) {
        // Replacing needs both the option and the helper manager of an import; if either is
        // missing, the existing entry stays and is reported.
        if (FSubstituirImportacao && FDAOImp)
            FDAOImp->DeleteLanc(emp, col, ref);
        else
            atencao("Lançamento de banco de horas: lançamento já cadastrado!");
    }

    // A missing competence was already reported above, and as 0 it would also look earlier than
    // any admission.
    if (ref != 0) {
        const auto admissao = consulta("select BDDATAADMCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?");
        if (!admissao.rows.empty() && !admissao.rows[0][0].IsNull()) {
            const TDateTime data = admissao.rows[0][0].AsDateTime();
            // The comparison is by month, not by day: with an admission on 20 March, an entry of
            // March passes and one of February is reported.
            if (ref < data.Referencia())
                atencao("Lançamento de banco de horas - data de admissão '" + banco_horas::DataExibicao(data) +
                        "': data de lançamento anterior a data de admissão!");
        }
    }
}

} // namespace folha
