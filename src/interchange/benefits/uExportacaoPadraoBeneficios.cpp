/*
 * Gives benefit export classes their common run: Execute stores the status frame and the
 * inconsistency list, loads the complementary parameters and has the selected employees checked,
 * and a provider class then fills FArquivo, which SalvaArquivo turns into a file. The selection in
 * FParams has to be set before Execute, because the check builds its queries from it. The small
 * getters read the current row of FDAODadosBeneficios, so their answers follow that cursor.
 * FDAOAux is one shared query object whose result is replaced by each new command. At the end, a
 * registry maps class names to creator functions, so a host can build an export from a name alone.
 */
#include "interchange/benefits/uExportacaoPadraoBeneficios.h"

#include "interchange/benefits/uRH_COLCONBENEFICIOSDBMgr.h"
#include "platform/Currency.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uReferencia_JOV.h"
#include "platform/jovcomp/uValidaDocs.h"
#include "platform/ombrel/uEditColCon.h"
#include "platform/ombrel/uQRH_BASE_TEXPBENEFICIO_PARMGR.h"
#include "platform/ombrel/uSituacaoFuncionario.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace folha {

// The helper data sets are created with this object as their owner, which is why the destructor
// has nothing to delete. FDadosDataSet starts as a memory data set, and its layout is left to the
// provider's CriaClientDataSet.
TExportacaoPadraoBeneficios::TExportacaoPadraoBeneficios(TComponent *prOwner) : TComponent(prOwner) {
    FDAODadosComplementares = TQRH_BASE_TEXPBENEFICIO_PARMGR::CreateMgr(this, false);
    FDAODadosBeneficios = TRH_COLCONBENEFICIOSMGR::CreateMgr(this, false, false);
    FDadosDataSet = new TDAOFactory(this, "", "cdsDadosExportacao", "", TDataBaseType::dtFireBird, TPostType::tpMemory);
    FDAOAux = TSQLMGR::CreateMgr(this);
}

TExportacaoPadraoBeneficios::~TExportacaoPadraoBeneficios() = default;

// Scans from the first row and stops on the match, leaving the cursor there. Callers rely on that
// position to read the other columns of the row; after a false answer the cursor is at the end.
bool TExportacaoPadraoBeneficios::GetCampoTela_Complementares(const std::string &prCampoTela) {
    const std::string procurado = UpperCase(Trim(prCampoTela));
    for (FDAODadosComplementares->First(); !FDAODadosComplementares->Eof(); FDAODadosComplementares->Next())
        if (UpperCase(Trim(FDAODadosComplementares->GetCAMPOTELA())) == procurado)
            return true;
    return false;
}

bool TExportacaoPadraoBeneficios::EstaMarcado(const std::string &prCampo) {
    // This call also moves the cursor to the field's row, so it must come before GetVALUECAMPO.
    if (!GetCampoTela_Complementares(prCampo))
        return false;
    const std::string valor = UpperCase(Trim(FDAODadosComplementares->GetVALUECAMPO()));
    if (valor == "TRUE")
        return true;
    if (valor == "FALSE" || valor.empty())
        return false;
    // std::stod throws on text that does not start with a number and on values out of range; both
    // count as not set. Comparing lidos with the length also refuses trailing text: "1" gives
    // true, "0" gives false, and "1X" reads one character of two and gives false.
    try {
        size_t lidos = 0;
        const double numero = std::stod(valor, &lidos);
        return lidos == valor.size() && numero != 0;
    } catch (const std::exception &) {
        return false;
    }
}

std::string TExportacaoPadraoBeneficios::GetCNPJEmp() {
    std::string r = FDAODadosBeneficios->FN("BDCNPJEMP").AsString();
    // remove_if only moves the kept characters forward, and erase then cuts the leftover tail:
    // "12.345/6-7" becomes "1234567".
    r.erase(std::remove_if(r.begin(), r.end(), [](char c) { return c == '.' || c == '-' || c == '/'; }), r.end());
    return r;
}

std::string TExportacaoPadraoBeneficios::GetCPF() {
    return TCNPJ_CPF_CEI_CAEPF_JOV::GetRemoveCaracteres(FDAODadosBeneficios->FN("BDCPFCOL").AsString());
}

std::string TExportacaoPadraoBeneficios::GetSexoCol() {
    // The register keeps the sex as 0/1 or, in our HR tables, as the letter itself.
    const std::string sexo = UpperCase(Trim(FDAODadosBeneficios->FN("BDSEXOCOL").AsString()));
    // Digit and letter codings are both folded into one letter. Any other value, including an
    // empty one, falls through to the empty string.
    if (sexo == "0" || sexo == "F")
        return "F";
    if (sexo == "1" || sexo == "M")
        return "M";
    return "";
}

// The query passed in must have the columns BDCODEMP, BDNOMEMP, BDCODCOL and BDNOMCOL and stand on
// a row. For company 1 named X, the first text is "Empresa: 1 - X".
std::array<std::string, 2> TExportacaoPadraoBeneficios::GetArrayCategoryIncParrent(TDAOFactory &prDao) {
    return {"Empresa: " + prDao.FN("BDCODEMP").AsString() + " - " + prDao.FN("BDNOMEMP").AsString(),
            "Colaborador: " + prDao.FN("BDCODCOL").AsString() + " - " + prDao.FN("BDNOMCOL").AsString()};
}

std::string TExportacaoPadraoBeneficios::GeraNomeArquivo() { return "ExpBeneficio.TXT"; }

void TExportacaoPadraoBeneficios::SalvaArquivo() {
    // The separator is added to the field itself, and only when missing, so repeated saves do not
    // pile up slashes. An empty folder stays empty, which makes the file name relative to the
    // working directory.
    if (!FNomeCaminho_Arquivo.empty() && FNomeCaminho_Arquivo.back() != '/')
        FNomeCaminho_Arquivo += "/";
    const std::string destino = FNomeCaminho_Arquivo + GeraNomeArquivo();
    // The process id keeps two processes exporting to the same folder from writing to one
    // temporary file. Being in the same folder as the target, the temporary file can be renamed
    // without crossing file systems.
    const std::string temporario = destino + ".tmp" + std::to_string(getpid());
    std::error_code erro;
    try {
        {
            // The inner block closes the stream before the rename. Binary mode keeps the explicit
            // CR LF endings as they are written.
            std::ofstream f(temporario, std::ios::binary | std::ios::trunc);
            if (!f)
                throw EDadosInvalidos("Não foi possível gravar o arquivo " + destino);
            for (const std::string &l : FArquivo)
                f << l << "\r\n";
            // Written data may still sit in the stream's buffer, so the flush comes before the
            // state test; otherwise a full disk could go unnoticed until the close.
            f.flush();
            if (!f)
                throw EDadosInvalidos("Não foi possível gravar o arquivo " + destino);
        }
        // Replaces an earlier export of the same name. This overload throws on failure, which
        // leads to the clean-up below.
        std::filesystem::rename(temporario, destino);
    } catch (...) {
        // The overload with an error code does not throw, so a failed removal cannot hide the
        // original exception being passed on.
        std::filesystem::remove(temporario, erro);
        throw;
    }
    // Reached only after a successful rename: when saving fails, the lines stay in FArquivo and
    // the caller can try again.
    FArquivo.clear();
}

// Works in steps over the shared FDAOAux: the kind of employee and the hours first, then the
// salary from the source that fits the kind, then the minimum wage, and last the division. Each
// result is copied to a local variable before the next command replaces it.
int TExportacaoPadraoBeneficios::SalariosMinimos(int prEmpresa, int prColaborador, int prCompetencia) {
    const std::string emp = std::to_string(prEmpresa), col = std::to_string(prColaborador),
                      ref = std::to_string(prCompetencia);
    // Takes the newest calculation row not later than the month. With rows for 202403 and 202406,
    // a call for 202405 uses 202403; YYYYMM numbers compare in date order.
    FDAOAux->CommandText("select first 1 BDTIPOCOL, BDHORASMENSAISCOL from QRHF_EMP_TCOL_CALC where BDCODEMP = " + emp +
                         " and BDCODCOL = " + col + " and BDREFCOL <= " + ref + " order by BDREFCOL DESC");
    // Our HR module keeps the kind and the hours on the contract until it records calculation data of a
    // month: without such data they come from there (no contract: kind 0, no hours).
    if (FDAOAux->IsEmpty())
        FDAOAux->CommandText(
            "select BDTIPOCOL, BDHORASMESCOL as BDHORASMENSAISCOL from QRH_EMP_TCOLCON where BDCODEMP = " + emp +
            " and BDCODCOL = " + col);
    const int tipo = FDAOAux->IsEmpty() ? 0 : FDAOAux->FN("BDTIPOCOL").AsInteger();
    const Currency horas = FDAOAux->IsEmpty() ? Currency() : FDAOAux->FN("BDHORASMENSAISCOL").AsCurrency();

    TReferencia_JOV referencia;
    referencia.SetReferencia(prCompetencia);
    // The salary tables are keyed by date rather than by month, so the last day of the month
    // serves as the limit: a change made during the month already counts.
    const std::string ultimoDia = QuotedStr(referencia.GetUltDiaToStr(TTypeFormatoData::MMDDYYYY_SEP));
    // For kind 3 the salary is the sum of the month's own entries under the item class prefix. A
    // sum without matching entries still returns one row, holding null.
    if (tipo == 3)
        FDAOAux->CommandText(
            "select SUM(coalesce(L.BDVALLANC, L.BDREFLANC, 0)) as BDSALBASECOL from QRHF_EMP_TPLANLANC "
            "L join QRH_BASE_TVERBAS V on (V.BDCODVER = L.BDCODVER) where L.BDCODEMP = " +
            emp + " and L.BDCODCOL = " + col + " and L.BDCOMPLANC = " + ref + " and V.BDCLAVER starting with " +
            QuotedStr("0.001.3.0"));
    else if (tipo == 4)
        // The latest hourly rate of each item of its own (QRH_EMP_TCOL_SHE), matched by its item too: two items of the
        // same dates would otherwise each count twice.
        FDAOAux->CommandText(
            "select sum(S.BDSALSHE) as BDSALBASECOL from QRH_EMP_TCOL_SHE S join ( select BDCODEMP, "
            "BDCODCOL, BDCODSHE, max(BDDATASHE) BDDATASHE, max(BDDATAEFEITOHE) BDDATAEFEITOHE from "
            "QRH_EMP_TCOL_SHE where BDCODEMP = " +
            emp + " and BDCODCOL = " + col + " and BDDATASHE <= " + ultimoDia + " and BDDATAEFEITOHE <= " + ultimoDia +
            " group by BDCODEMP, BDCODCOL, BDCODSHE ) S2 on (S2.BDCODEMP = S.BDCODEMP and S2.BDCODCOL = "
            "S.BDCODCOL and S2.BDCODSHE = S.BDCODSHE and S2.BDDATASHE = S.BDDATASHE and "
            "S2.BDDATAEFEITOHE = S.BDDATAEFEITOHE) ");
    else {
        // For the remaining kinds, the latest daily row up to the end of the month gives the
        // salary.
        FDAOAux->CommandText("select first 1 BDSALBASECOL from QRH_EMP_TCOLCON_CALCDIA where BDCODEMP = " + emp +
                             " and BDCODCOL = " + col + " and BDDATACOL <= " + ultimoDia + " order by BDDATACOL DESC");
        // No row in the daily register: the salary of the raise history in force on the last day, else the
        // contract's, where our HR module keeps it.
        if (FDAOAux->IsEmpty())
            FDAOAux->CommandText(
                "select coalesce((select first 1 H.BDSALBASEHAUM from QRH_EMP_THIST_AUM H where H.BDCODEMP = "
                "C.BDCODEMP "
                "and H.BDCODCOL = C.BDCODCOL and H.BDDATAEFEITOHAUM <= " +
                ultimoDia +
                " order by H.BDDATAEFEITOHAUM desc, H.BDDATAHAUM desc), C.BDSALCOL) as BDSALBASECOL from "
                "QRH_EMP_TCOLCON C where C.BDCODEMP = " +
                emp + " and C.BDCODCOL = " + col);
    }
    Currency salario = FDAOAux->IsEmpty() ? Currency() : FDAOAux->FN("BDSALBASECOL").AsCurrency();

    // Picks the minimum wage in force: the row with the highest reference not after the requested
    // month.
    FDAOAux->CommandText("select bdrefsm, bdSalMin from QRHF_TABELAS_TSALMIN where bdrefsm = (select max(bdrefsm) from "
                         "QRHF_TABELAS_TSALMIN where bdrefsm <= " +
                         ref + ")");
    const Currency minimo = FDAOAux->IsEmpty() ? Currency() : FDAOAux->FN("BDSALMIN").AsCurrency();

    // An hourly salary counts for the month's hours.
    if (tipo == 2 || tipo == 4)
        salario = salario * horas;
    // Guards the division below: with no minimum wage row, or one of zero, the answer is 0.
    if (minimo == Currency())
        return 0;
    // For example, an hourly rate of 15 with 220 hours gives 3300, and with a minimum of 1100 the
    // result is 3. A salary of 2500 gives about 2.27 and rounds to 2.
    return int(ArredondaJOV(salario / minimo, 0).ToDouble());
}

// Works by subtraction: the first query lists the selected employees, the second finds those with
// a benefit, and whoever remains is reported. The query object belongs to a local owner, so
// FDAOAux is left untouched and the object lives only as long as this call.
bool TExportacaoPadraoBeneficios::VerificaAntesExportar() {
    TComponent dono;
    TSQLMGR *dao = TSQLMGR::CreateMgr(&dono);
    const int ref = FParams.FDataInicial->GetData_AnoMesBD();
    const std::string empresa = FParams.FEdEmpresa ? FParams.FEdEmpresa->GetSQLMultiSelectInteger() : "";
    const std::string condColaborador =
        FParams.FEdColcon ? FParams.FEdColcon->GetSQLMultiSelectString("CAD.BDCODCOL") : "";
    const int valorSituacao = FParams.FCbSitColab ? FParams.FCbSitColab->ItemIndex : 1;
    // A negative index, meaning no choice in the combo, is treated as situation 1, the same value
    // used when there is no combo at all.
    const auto situacao = TSituacaoFuncionario(valorSituacao < 0 ? 1 : valorSituacao);
    const std::string joinSituacao = GetJoinFiltroMesColaboradores(situacao, ref, "s", "CAD");

    // The selected employees.
    std::string sql;
    // Situation 1 reads the register view directly; the other situations replace the view with a
    // filtered source limited to the first and last day of the month. Both give it the alias CAD,
    // which condColaborador depends on.
    if (valorSituacao == 1 || valorSituacao < 0) {
        sql = "select CAD.BDCODCOL from VW_QRH_EMP_TCOLCON_CAD CAD where (CAD.BDCODEMP = " + empresa + ") ";
        if (!condColaborador.empty())
            sql += "and (" + condColaborador + ") ";
        sql += " order by CAD.BDCODCOL";
    } else {
        TReferencia_JOV referencia;
        referencia.SetReferencia(ref);
        sql = "select CAD.bdCODCOL from " +
              GetFiltroColaboradores(situacao, referencia.GetPrimeiroDia(), referencia.GetUltimoDia()) + " CAD " +
              " where (CAD.BDCODEMP = " + empresa + ")";
        if (!condColaborador.empty())
            sql += " and (" + condColaborador + ")";
        sql += " order by CAD.BDCODCOL";
    }
    dao->CommandText(sql);
    std::vector<int> semBeneficio;
    for (dao->First(); !dao->Eof(); dao->Next())
        semBeneficio.push_back(dao->FN("BDCODCOL").AsInteger());

    // Those with a meal-voucher record of the month and the meal-voucher flag of their calculation data.
    const std::string refTexto = FParams.FDataInicial->GetData_AnoMes();
    // The left join keeps employees without calculation data, so that the flag test further down
    // can fall back to the contract. The join text for the situation also refers to the alias CAD.
    sql = "select CAD.BDCODCOL "
          "from VW_QRH_EMP_TCOLCON_CAD CAD "
          "left outer join QRHF_EMP_TCOL_CALC CALC on (CALC.BDCODEMP = CAD.BDCODEMP and CALC.BDCODCOL = CAD.BDCODCOL "
          "and CALC.BDREFCOL = "
          "(select max(BDREFCOL) "
          "from QRHF_EMP_TCOL_CALC "
          "where BDCODEMP = CALC.BDCODEMP and "
          "BDCODCOL = CALC.BDCODCOL and "
          "BDREFCOL <= " +
          refTexto + ")) " + joinSituacao + " where (CAD.BDCODEMP = " + empresa + ") and ";
    if (!condColaborador.empty())
        sql += "(" + condColaborador + ") AND ";
    // The flag of the calculation data in force, else the contract's own, as the voucher counting reads it.
    sql += "(coalesce(CALC.BDCALCVALREFCOL, CAD.BDCALCVALEREFEICAO) = 'TRUE') and "
           "(CAD.BDCODCOL in (select BDCODCOL "
           "from QRHF_EMP_TAPVALREF "
           "where BDCODEMP = " +
           empresa +
           " and "
           "BDCOMPETENCIA = " +
           refTexto + "))";
    dao->CommandText(sql);
    // Removes each employee found by the second query. If 10, 20 and 30 were selected and the
    // query returns 20, then 10 and 30 remain. A code that was not in the list is simply ignored.
    for (dao->First(); !dao->Eof(); dao->Next())
        std::erase(semBeneficio, dao->FN("BDCODCOL").AsInteger());
    // This early return also keeps the next query from being built with an empty "in ()" list,
    // which is not valid SQL.
    if (semBeneficio.empty())
        return true;

    std::string codigos;
    for (const int c : semBeneficio)
        codigos += (codigos.empty() ? "" : ",") + std::to_string(c);
    // A further query is needed because the earlier ones return only codes, while the entries also
    // show the names of the company and the employee.
    dao->CommandText("select C.BDCODEMP, C.BDCODCOL, C.BDNOMCOL, E.BDNOMEMP from VW_QRH_EMP_TCOLCON_CAD C join "
                     "VW_TEMPRESAS_REF E on (E.BDCODEMP = C.BDCODEMP) where (bdCODCOL in (" +
                     codigos + ")) and (C.bdCODEMP = " + empresa + ") order by C.BDCODEMP, C.BDCODCOL");
    for (dao->First(); !dao->Eof(); dao->Next()) {
        const auto categorias = GetArrayCategoryIncParrent(*dao);
        // The list is optional: without one nothing is recorded, but the method still answers
        // false.
        if (FInconsistencias)
            FInconsistencias->Add_Informativo("Não possui benefício para ser exportado.", true,
                                              std::any(dao->FN("BDCODCOL").AsInteger()), {categorias[0], categorias[1]},
                                              "", "");
    }
    return false;
}

// Both pointers are kept in the object, and FInconsistencias must be set before the check, which
// writes its entries there. The base itself returns a fixed text.
std::string TExportacaoPadraoBeneficios::Execute(TfrStatusProcesso *prStatusProcesso,
                                                 TInconsistencias_JOV *prInconsistencias) {
    const std::string resultado = "Não foi exportada nenhuma informação";
    FStatusProcesso = prStatusProcesso;
    FInconsistencias = prInconsistencias;
    // Only a provider that names a parameter screen has rows loaded here; these are the rows that
    // GetCampoTela_Complementares and EstaMarcado search.
    if (!GetTelaDadosComplementares().empty())
        FDAODadosComplementares->Select_Exportacao(GetIDGravacaoTabela());
    // The check can be left out for one class, recognised by its virtual ClassName. Its answer is
    // not used, so employees without a benefit are listed but do not stop the run.
    if (ClassName() != "TExportacaoBeneficiosSodexo")
        VerificaAntesExportar();
    return resultado;
}

// --- the provider exports by class name -----------------------------------------------------------------

namespace {
// The map is a static inside a function, so it is built on first use. Units may therefore register
// classes during static initialisation, whatever order they are initialised in.
std::map<std::string, TCriaExportacaoBeneficios> &Classes() {
    static std::map<std::string, TCriaExportacaoBeneficios> c;
    return c;
}
} // namespace

// Registering a name again replaces its creator. The constant result allows the call to serve as
// the initialiser of a variable at namespace scope.
bool RegisterClassExportacaoBeneficios(const std::string &prClasse, TCriaExportacaoBeneficios prCria) {
    Classes()[prClasse] = std::move(prCria);
    return true;
}

void UnRegisterClassExportacaoBeneficios(const std::string &prClasse) { Classes().erase(prClasse); }

TExportacaoPadraoBeneficios *CriaExportacaoBeneficiosPorNome(const std::string &prClasse, TComponent *prOwner) {
    // Uses find rather than the index operator, which would insert an empty creator for an unknown
    // name and make it appear among the registered classes.
    const auto it = Classes().find(prClasse);
    return it == Classes().end() ? nullptr : it->second(prOwner);
}

std::vector<std::string> ClassesExportacaoBeneficios() {
    std::vector<std::string> r;
    // std::map iterates in key order, so the names come out sorted without a separate step.
    for (const auto &[nome, cria] : Classes())
        r.push_back(nome);
    return r;
}

} // namespace folha
