/*
 * Builds the rows of a payroll report with one large query on this manager, then spreads them in a
 * single pass over in-memory sets: employees, payrolls, earnings and deductions. The complete rows
 * of the three lower levels stay in the FTodos sets, and the sets the host reads are refilled from
 * them by cursor handlers: a move in FCDS rebuilds FCDSDet, whose own move rebuilds FCDSProv and
 * FCDSDesc. CreateMgr has to build the sets before a report is asked for. A report run unlinks and
 * empties them, fills them, sets the final order and links them last, so that no handler works on
 * half-filled data.
 */
#include "payroll/normal/uFolhaNormalDetalhadaDBMGR.h"

#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/ombrel/uUtil_RH.h"

#include <vector>

namespace folha {

namespace {

// The key lists here and kCamposFolha must name the same columns in the same order, because Chave
// takes its values from the array and SearchKey pairs them with the names in these strings.
const char *const kChaveFolha = "BDCODEMP;BDCODCOL;BDTIPOFOL;BDORDEM;BDCODCONTTI;BDREFFN;BDREFFC";
const char *const kChaveVerba = "BDCODEMP;BDCODCOL;BDTIPOFOL;BDORDEM;BDCODCONTTI;BDREFFN;BDREFFC;BDCODVER";
const char *const kCamposFolha[] = {"BDCODEMP",    "BDCODCOL", "BDTIPOFOL", "BDORDEM",
                                    "BDCODCONTTI", "BDREFFN",  "BDREFFC"};

// A size counts for text columns; the other kinds are declared with 0.
struct TCampo {
    const char *nome;
    VarType tipo;
    int tamanho;
};

// The caller owns the result when prOwner is null. The key columns in prChave must be among
// prCampos, since the index is set on the fields just defined.
TDAOFactory *DataSetMemoria(TComponent *prOwner, const char *prNome, const std::vector<TCampo> &prCampos,
                            const char *prChave) {
    auto *d = new TDAOFactory(prOwner, consts::dmFolhaEmpresaConsulta, prNome, "", TDataBaseType::dtFireBird,
                              TPostType::tpMemory);
    for (const auto &c : prCampos)
        d->AddFieldDef(c.nome, c.tipo, c.tamanho);
    d->SetIndexFieldNames(prChave);
    return d;
}

// Puts the seven payroll columns first and BDCODVER eighth, the order of kChaveVerba.
// MostraDetalhe compares the leading fields by position, so a column inserted before them would
// break the link between payroll and items.
std::vector<TCampo> CamposVerba() {
    std::vector<TCampo> c;
    for (const char *k : kCamposFolha)
        c.push_back({k, VarType::Integer, 0});
    for (const TCampo &k : {TCampo{"BDCODVER", VarType::Integer, 0}, TCampo{"BDDESCVER", VarType::Text, 40},
                            TCampo{"BDREFAUXV", VarType::Money, 0}, TCampo{"BDREFV", VarType::Money, 0},
                            TCampo{"BDVALV", VarType::Money, 0}, TCampo{"BDINFORM", VarType::Boolean, 0},
                            TCampo{"BDCLAVER", VarType::Text, 20}, TCampo{"BDTIPOREFVER", VarType::Integer, 0}})
        c.push_back(k);
    return c;
}

// Reads the key from either a query row or a data set, since both use the same column names. With
// prComVerba the result has eight values and fits kChaveVerba; without it seven, for kChaveFolha.
std::vector<Variant> Chave(TDAOFactory &prLinha, bool prComVerba) {
    std::vector<Variant> v;
    for (const char *k : kCamposFolha)
        v.push_back(prLinha.FN(k).Value());
    if (prComVerba)
        v.push_back(prLinha.FN("BDCODVER").Value());
    return v;
}

//! The names of a column list "A;B".
std::vector<std::string> NomesColunas(const std::string &prLista) {
    std::vector<std::string> r;
    std::string atual;
    // The added separator closes the last name, so "A;B" is read as "A;B;" and gives A and B
    // without a special case after the loop. Empty pieces are dropped.
    for (char ch : prLista + ";") {
        if (ch != ';') {
            atual += ch;
            continue;
        }
        if (!atual.empty())
            r.push_back(atual);
        atual.clear();
    }
    return r;
}

//! Empties a data set without moving the details of anyone.
void Esvazia(TDAOFactory &prDados) {
    auto aviso = std::move(prDados.AoMoverCursor);
    // A moved-from handler is left in an unspecified state, so it is cleared explicitly before
    // rows are deleted.
    prDados.AoMoverCursor = nullptr;
    // Deleting brings another row under the cursor, so the loop runs until the set is empty and
    // does not step forward itself.
    for (prDados.First(); !prDados.IsEmpty();)
        prDados.Delete();
    prDados.AoMoverCursor = std::move(aviso);
}

} // namespace

// The sets are created without an owner in MontaCDS, so they are released here. The pointers start
// as null, which makes the deletes harmless if MontaCDS never ran.
TFolhaNormalDetalhadaMGR::~TFolhaNormalDetalhadaMGR() {
    for (TDAOFactory *d : {FCDS, FCDSDet, FCDSProv, FCDSDesc, FTodosDet, FTodosProv, FTodosDesc})
        delete d;
    delete FDAOAux;
}

// The data sets exist only after MontaCDS, so a manager obtained without this call would have null
// pointers where the report expects its sets.
TFolhaNormalDetalhadaMGR *TFolhaNormalDetalhadaMGR::CreateMgr(TComponent *prOwner, bool) {
    auto *m = Criar(prOwner, consts::dmFolhaEmpresaConsulta);
    m->MontaCDS();
    return m;
}

bool TFolhaNormalDetalhadaMGR::Inicializa() {
    TDAOFactory::Inicializa();
    return true;
}

// Each shown detail set and its complete counterpart get the same columns in the same order,
// because MostraDetalhe copies rows field by field by position. Add a column to both or to
// neither.
void TFolhaNormalDetalhadaMGR::MontaCDS() {
    FCDS = DataSetMemoria(nullptr, "cdsDetalhado",
                          {{"BDCODEMP", VarType::Integer, 0},
                           {"BDCODCOL", VarType::Integer, 0},
                           {"BDNOMCOL", VarType::Text, 70},
                           {"BDNOMCOLUPPER", VarType::Text, 70},
                           {"BDSALBASE", VarType::Money, 0},
                           {"BDHORASMENSAIS", VarType::Money, 0},
                           {"BDDATAADMCOL", VarType::Date, 0},
                           {"BDCPFCOL", VarType::Text, 14},
                           {"BDPISCOL", VarType::Text, 14},
                           {"BDCTPSCOL", VarType::Text, 11},
                           {"BDSERIECTPSCOL", VarType::Text, 11},
                           {"BDDSERIECTPSCOL", VarType::Text, 1},
                           {"BDCODCBO", VarType::Integer, 0},
                           {"BDCODTFUC", VarType::Integer, 0},
                           {"BDCODPLAFUC", VarType::Integer, 0},
                           {"BDDESCTFUC", VarType::Text, 150},
                           {"BDDATARESCISAO", VarType::Date, 0},
                           {"BDDESCRESCISAO", VarType::Text, 150},
                           {"BDREFHOREMP", VarType::Boolean, 0}},
                          "BDCODEMP;BDCODCOL");
    // One list serves both payroll sets, with the key columns first as the prefix comparison in
    // MostraDetalhe requires.
    std::vector<TCampo> folha;
    for (const char *k : kCamposFolha)
        folha.push_back({k, VarType::Integer, 0});
    for (const TCampo &k :
         {TCampo{"BDCODCENTRO", VarType::Integer, 0}, TCampo{"BDCODTPCC", VarType::Integer, 0},
          TCampo{"BDDESCCONTRATOTI", VarType::Text, 2000}, TCampo{"BDDATAINISERVTI", VarType::Date, 0},
          TCampo{"BDDATAFIMSERVTI", VarType::Date, 0}, TCampo{"BDDATAPAGTI", VarType::Date, 0}})
        folha.push_back(k);
    FCDSDet = DataSetMemoria(nullptr, "cdsDetalhadoFolhas", folha, kChaveFolha);
    FCDSProv = DataSetMemoria(nullptr, "cdsDetalhadoProventos", CamposVerba(), kChaveVerba);
    FCDSDesc = DataSetMemoria(nullptr, "cdsDetalhadoDescontos", CamposVerba(), kChaveVerba);
    FTodosDet = DataSetMemoria(nullptr, "cdsDetalhadoFolhasTodas", folha, kChaveFolha);
    FTodosProv = DataSetMemoria(nullptr, "cdsDetalhadoProventosTodos", CamposVerba(), kChaveVerba);
    FTodosDesc = DataSetMemoria(nullptr, "cdsDetalhadoDescontosTodos", CamposVerba(), kChaveVerba);
    // A separate query object for the employee lookups: the manager's own cursor is in the middle
    // of the report rows when they run.
    FDAOAux = TSQLMGR::CreateMgr(nullptr);
}

// Both handlers go before the first set is emptied, so that clearing a master does not start
// refilling its details. The complete sets are emptied too, so nothing of an earlier selection is
// added to the next one.
void TFolhaNormalDetalhadaMGR::DesligaDetalhes() {
    FCDS->AoMoverCursor = nullptr;
    FCDSDet->AoMoverCursor = nullptr;
    for (TDAOFactory *d : {FCDS, FCDSDet, FCDSProv, FCDSDesc, FTodosDet, FTodosProv, FTodosDesc})
        Esvazia(*d);
}

// Rebuilds one detail from the complete set: finds the first row with the master's key and copies
// from there while the key prefix still matches. For employee 1;7 it copies the rows starting 1;7
// and stops at 1;8. An empty master or a key not found leaves the detail empty.
void TFolhaNormalDetalhadaMGR::MostraDetalhe(TDAOFactory &prDetalhe, TDAOFactory &prTodos, TDAOFactory &prMestre,
                                             const char *prCampos) {
    Esvazia(prDetalhe);
    std::vector<Variant> chave;
    for (const std::string &c : NomesColunas(prCampos))
        chave.push_back(prMestre.FN(c).Value());
    // The complete set is ordered by its key, whose first columns are the master's.
    if (!prMestre.IsEmpty() && prTodos.SearchKey(prCampos, chave)) {
        // Field i of the complete set is compared with the i-th column of prCampos, as integers,
        // so the linking columns must be integers and stand first in the set.
        const auto doMestre = [&] {
            for (size_t i = 0; i < chave.size(); ++i)
                if (prTodos.Fields(int(i)).AsInteger() != chave[i].AsInteger())
                    return false;
            return true;
        };
        // While FCDSDet is being filled its handler would rebuild earnings and deductions for rows
        // that are merely being copied; it is put back once the copy is done.
        auto aviso = std::move(prDetalhe.AoMoverCursor);
        prDetalhe.AoMoverCursor = nullptr;
        for (; !prTodos.Eof() && doMestre(); prTodos.Next()) {
            prDetalhe.Append();
            for (int i = 0; i < prTodos.FieldCount(); ++i)
                prDetalhe.Fields(i) = prTodos.Fields(i).Value();
            prDetalhe.Post();
        }
        prDetalhe.AoMoverCursor = std::move(aviso);
    }
    // Runs with the handler restored, so when the detail is FCDSDet the move to its first payroll
    // passes on to the earnings and deductions.
    prDetalhe.First();
}

// Sets the handlers without moving a cursor; the caller's First on FCDS afterwards starts the
// chain from employee to payroll to items.
void TFolhaNormalDetalhadaMGR::LigaDetalhes() {
    FCDSDet->AoMoverCursor = [this] {
        MostraDetalhe(*FCDSProv, *FTodosProv, *FCDSDet, kChaveFolha);
        MostraDetalhe(*FCDSDesc, *FTodosDesc, *FCDSDet, kChaveFolha);
    };
    FCDS->AoMoverCursor = [this] { MostraDetalhe(*FCDSDet, *FTodosDet, *FCDS, "BDCODEMP;BDCODCOL"); };
}

// Must be called while the manager stands on a report row of this employee, because the
// termination date and description are taken from that row and not from the lookups.
void TFolhaNormalDetalhadaMGR::IncluiColaborador(int e, int c, int prRefFn) {
    TDAOFactory &d = *FCDS;
    d.Append();
    d.FN("BDCODEMP") = Variant(e);
    d.FN("BDCODCOL") = Variant(c);
    // The register as it stood in the month: the name, the monthly hours and the documents of the latest
    // versions not after it (the contract's own without one), the job function in force on its last day.
    const Variant ultimoDia(UltimoDiaMes(prRefFn));
    // The subqueries pick the newest version up to the month: with versions 202401 and 202405,
    // month 202403 uses 202401. Name and hours use coalesce, so a null in the version falls back
    // to the contract. Documents and job function test whether the version row exists, so a null
    // inside an existing version stays null. The parameters follow the question marks: three month
    // references, the last day for the dated function, then company and employee.
    FDAOAux->CommandText(
        "select COL.BDDATAADMCOL, COL.BDCPFCOL, coalesce(CAD.BDNOMCOL, COL.BDNOMCOL) BDNOMCOL, "
        "coalesce(CC.BDHORASMENSAISCOL, COL.BDHORASMESCOL) BDHORASMESCOL, "
        "iif(DOC.BDCODCOL is null, COL.BDPISCOL, DOC.BDPISCOL) BDPISCOL, "
        "iif(DOC.BDCODCOL is null, COL.BDCTPSCOL, DOC.BDCTPSCOL) BDCTPSCOL, "
        "iif(DOC.BDCODCOL is null, COL.BDSERIECTPSCOL, DOC.BDSERIECTPSCOL) BDSERIECTPSCOL, "
        "iif(DOC.BDCODCOL is null, COL.BDDSERIECTPSCOL, DOC.BDDSERIECTPSCOL) BDDSERIECTPSCOL, "
        "COL.BDCODPLAFUC, iif(VD.BDCODCOL is null, COL.BDCODTFUC, VD.BDCODTFUC) BDCODTFUC, FUC.BDDESCTFUC, "
        "FUC.BDCODCBO from QRH_EMP_TCOLCON COL "
        "left join QRH_EMP_TCOLCON_CAD CAD on CAD.BDCODEMP = COL.BDCODEMP and CAD.BDCODCOL = COL.BDCODCOL and "
        "CAD.BDREFCOL = (select max(C2.BDREFCOL) from QRH_EMP_TCOLCON_CAD C2 where C2.BDCODEMP = COL.BDCODEMP and "
        "C2.BDCODCOL = COL.BDCODCOL and C2.BDREFCOL <= ?) "
        "left join QRHF_EMP_TCOL_CALC CC on CC.BDCODEMP = COL.BDCODEMP and CC.BDCODCOL = COL.BDCODCOL and "
        "CC.BDREFCOL = (select max(K2.BDREFCOL) from QRHF_EMP_TCOL_CALC K2 where K2.BDCODEMP = COL.BDCODEMP and "
        "K2.BDCODCOL = COL.BDCODCOL and K2.BDREFCOL <= ?) "
        "left join QRH_EMP_TCOLCON_DOCREF DOC on DOC.BDCODEMP = COL.BDCODEMP and DOC.BDCODCOL = COL.BDCODCOL and "
        "DOC.BDREFCOL = (select max(D2.BDREFCOL) from QRH_EMP_TCOLCON_DOCREF D2 where D2.BDCODEMP = COL.BDCODEMP and "
        "D2.BDCODCOL = COL.BDCODCOL and D2.BDREFCOL <= ?) "
        "left join QRH_EMP_TCOL_VINCDIA VD on VD.BDCODEMP = COL.BDCODEMP and VD.BDCODCOL = COL.BDCODCOL and "
        "VD.BDDATACOL = (select max(V2.BDDATACOL) from QRH_EMP_TCOL_VINCDIA V2 where V2.BDCODEMP = COL.BDCODEMP and "
        "V2.BDCODCOL = COL.BDCODCOL and V2.BDDATACOL <= ?) "
        "left join QRH_FUNCOES_TFUC FUC on FUC.BDCODPLAFUC = COL.BDCODPLAFUC and "
        "FUC.BDCODTFUC = iif(VD.BDCODCOL is null, COL.BDCODTFUC, VD.BDCODTFUC) "
        "where COL.BDCODEMP = ? and COL.BDCODCOL = ?",
        {Variant(prRefFn), Variant(prRefFn), Variant(prRefFn), ultimoDia, Variant(e), Variant(c)});
    // Without a contract row the fields stay unfilled, but the employee is still posted with its
    // key, so its payrolls keep a master.
    if (!FDAOAux->IsEmpty()) {
        const std::string nome = FDAOAux->FN("BDNOMCOL").AsString();
        d.FN("BDNOMCOL") = Variant(nome);
        // The upper-case copy is the sort column of the alphabetical order, which then does not
        // depend on how the name was typed.
        d.FN("BDNOMCOLUPPER") = Variant(UpperCase(nome));
        d.FN("BDHORASMENSAIS") = FDAOAux->FN("BDHORASMESCOL").Value();
        for (const char *k : {"BDDATAADMCOL", "BDCPFCOL", "BDPISCOL", "BDCTPSCOL", "BDSERIECTPSCOL", "BDDSERIECTPSCOL",
                              "BDCODPLAFUC", "BDCODTFUC", "BDDESCTFUC", "BDCODCBO"})
            d.FN(k) = FDAOAux->FN(k).Value();
    }
    // The base salary in force on the month's last day.
    FDAOAux->CommandText("select first 1 S.BDSALBASECOL from QRH_EMP_TCOLCON_CALCDIA S where S.BDCODEMP = ? and "
                         "S.BDCODCOL = ? and S.BDDATACOL <= ? order by S.BDDATACOL desc",
                         {Variant(e), Variant(c), ultimoDia});
    // An employee with no salary dated up to the last day of the month keeps the field unfilled.
    if (!FDAOAux->IsEmpty())
        d.FN("BDSALBASE") = FDAOAux->FN("BDSALBASECOL").Value();
    d.FN("BDDATARESCISAO") = FN("BDDATARESCISAO").Value();
    d.FN("BDDESCRESCISAO") = FN("BDDESCPRES").Value();
    d.Post();
}

std::string TFolhaNormalDetalhadaMGR::GetWhereSql(const std::string &prEmp, const std::string &prCol) {
    // The employee condition counts only beside a company condition.
    const std::string emp = TFolhaNormalMGR::CondicaoCodigos(prEmp, "BDCODEMP", "FC");
    const std::string col = emp.empty() ? "" : TFolhaNormalMGR::CondicaoCodigos(prCol, "BDCODCOL", "FC");
    // The text is appended straight after a finished condition in both halves of the union, hence
    // the leading conjunction and the empty result when there is nothing to restrict. An employee
    // condition dropped here is still applied by the outer query.
    return (emp.empty() ? "" : " and " + emp) + (col.empty() ? "" : " and " + col);
}

bool TFolhaNormalDetalhadaMGR::GetRelatorioDetalhadoFolhaComp(
    const std::string &prEmp, const std::string &prCol, int prRefFn, TTipoComboOrdenacao prOrdem,
    TSituacaoFuncionario prSituacao, const std::string &prCodTomador, const std::string &prCodSind,
    const std::string &prCodClasse, const std::string &prCodFuc) {
    // Empty data sets, unlinked and kept in the order of their keys while they fill.
    DesligaDetalhes();
    // An earlier alphabetical run leaves this set ordered by name, while the search for employees
    // already included goes by company and code.
    FCDS->SetIndexFieldNames("BDCODEMP;BDCODCOL");

    // Both halves of the union give their item table the alias FC, so one text filters either of
    // them.
    const std::string filtroFC = GetWhereSql(prEmp, prCol);
    const std::string ref = std::to_string(prRefFn);
    // The halves are matched by column position, so BDREFTOMADOR arrives as BDREFFN. In the second
    // half an item found in several shares becomes one row: amounts are added but references take
    // the highest, so shares of 100.00 and 50.00 with reference 10 each give 150.00 and 10. The
    // union keeps duplicates, because equal rows are still separate amounts to add.
    const std::string colcon =
        "select 1 BDTIPOFOL, FC.BDCODEMP, FC.BDCODCOL, FCN.BDREFFN, FC.BDREFFC, FC.BDCODVER, FC.BDREFAUXVFC, "
        "FC.BDREFVFC, FC.BDVALVFC, 0 BDORDEM, 0 BDCODCONTTI from QRHF_EMP_TVERBAFC FC join QRHF_EMP_TFOLHACOMP FCN "
        "on FCN.BDCODEMP = FC.BDCODEMP and FCN.BDCODCOL = FC.BDCODCOL and FCN.BDREFFN = FC.BDREFFN and "
        "FCN.BDREFFC = FC.BDREFFC where FCN.BDREFVINCFN = " +
        ref + filtroFC +
        " union all select 1, FC.BDCODEMP, FC.BDCODCOL, FCN.BDREFTOMADOR, FC.BDREFFC, FC.BDCODVER, "
        "max(FC.BDREFAUXVFC), max(FC.BDREFVFC), sum(FC.BDVALVFC), max(FC.BDORDEM), 0 from QRHF_EMP_TVERBAFCTOMADOR FC "
        "join QRHF_EMP_TFOLTOMCOMP FCN on FCN.BDCODEMP = FC.BDCODEMP and FCN.BDCODCOL = FC.BDCODCOL and "
        "FCN.BDREFTOMADOR = FC.BDREFTOMADOR and FCN.BDREFFC = FC.BDREFFC and FCN.BDORDEM = FC.BDORDEM "
        "where FCN.BDREFVINCFN = " +
        ref + filtroFC + " group by FC.BDCODEMP, FC.BDCODCOL, FCN.BDREFTOMADOR, FC.BDREFFC, FC.BDCODVER";
    // Preparation, contract, item and termination data come through left joins, so an item lacking
    // them still reaches the report. The company join is an inner one and drops rows whose company
    // is not in that view. Each fragment ends in a blank because the next is appended directly.
    std::string sql =
        "select COLCON.*, PFN.BDCODCENTRO, PFN.BDCODTPCC, TI.BDDESCCONTRATOTI, TI.BDDATAINISERVTI, "
        "TI.BDDATAFIMSERVTI, TI.BDDATAPAGTI, VER.BDCLAVER, VER.BDDESCVER, VR.BDTIPOCODVER, VR.BDTIPOREFVER, "
        "RESC.BDDATARESCISAO, PRESC.BDDESCPRES from (" +
        colcon +
        ") COLCON join VW_EMPRESAS_REF_ATUAL EMP on EMP.BDCODEMP = COLCON.BDCODEMP "
        // The prepared row of the share in force in the month.
        "left join QRHF_EMP_TPREPFN PFN on PFN.BDCODEMP = COLCON.BDCODEMP and PFN.BDCODCOL = COLCON.BDCODCOL and "
        "PFN.BDORDEM = COLCON.BDORDEM and PFN.BDREFENTRADA = (select max(P2.BDREFENTRADA) from QRHF_EMP_TPREPFN P2 "
        "where P2.BDCODEMP = COLCON.BDCODEMP and P2.BDCODCOL = COLCON.BDCODCOL and P2.BDORDEM = COLCON.BDORDEM and "
        "P2.BDREFENTRADA <= " +
        ref +
        ") left join QRH_EMP_TINTERMITENTE TI on TI.BDCODEMP = COLCON.BDCODEMP and TI.BDCODCOL = COLCON.BDCODCOL and "
        "TI.BDCODCONTTI = COLCON.BDCODCONTTI "
        "left join QRH_BASE_TVERBAS VER on VER.BDCODVER = COLCON.BDCODVER "
        "left join VW_VERBAS_REF_ATUAL VR on VR.BDCODVER = COLCON.BDCODVER "
        "left join QRH_EMP_TRESCISAO RESC on RESC.BDCODEMP = COLCON.BDCODEMP and RESC.BDCODCOL = COLCON.BDCODCOL "
        "left join QRH_BASE_TPREPRESC PRESC on PRESC.BDCODPRES = RESC.BDCODPRES ";
    // These aliases exist only when their filter is filled in; the conditions added further down
    // refer to them, so the join and its condition must depend on the same parameter.
    if (!Trim(prCodFuc).empty())
        sql += "left join VW_QRH_EMP_TCOL_VINCDIA COL_VINCDIA on COL_VINCDIA.BDCODEMP = COLCON.BDCODEMP and "
               "COL_VINCDIA.BDCODCOL = COLCON.BDCODCOL ";
    if (!Trim(prCodClasse).empty() || !Trim(prCodSind).empty())
        sql += "left join VW_COLABORADORES_REF_ATUAL COL_REF on COL_REF.BDCODEMP = COLCON.BDCODEMP and "
               "COL_REF.BDCODCOL = COLCON.BDCODCOL ";
    // The employees in the situation asked over the month.
    const std::string situacao = GetFiltroMesColaboradores(prSituacao, prRefFn);
    // The returned text is glued to the word join, so it has to bring its own separator, and its
    // rows must offer BDCODEMP and BDCODCOL. An empty text means no restriction by situation.
    if (!situacao.empty())
        sql += "join" + situacao +
               " FILTRO on (FILTRO.BDCODEMP = EMP.BDCODEMP and FILTRO.BDCODCOL = colcon.BDCODCOL) ";
    // A condition on a left-joined alias also removes the rows that found no partner there: with a
    // filter on BDCODTPCC, payrolls without a prepared row drop out.
    std::string where;
    AddCondWhere(where, TFolhaNormalMGR::CondicaoCodigos(prEmp, "BDCODEMP", "EMP"));
    AddCondWhere(where, TFolhaNormalMGR::CondicaoCodigos(prCol, "BDCODCOL", "COLCON"));
    AddCondWhere(where, TFolhaNormalMGR::CondicaoCodigos(prCodClasse, "BDCODCLA", "COL_REF"));
    AddCondWhere(where, TFolhaNormalMGR::CondicaoCodigos(prCodSind, "BDCODSINTRAB", "COL_REF"));
    AddCondWhere(where, TFolhaNormalMGR::CondicaoCodigos(prCodFuc, "BDCODTFUC", "COL_VINCDIA"));
    AddCondWhere(where, TFolhaNormalMGR::CondicaoCodigos(prCodTomador, "BDCODTPCC", "PFN"));
    sql += where;

    SetCompentencia(prRefFn);
    // The text is handed over before it is run, so it is written even when the query then fails.
    SalvaTextoArquivoProjeto("SelectRelatorioDetalhadoFC.sql", sql);
    CommandText(sql);

    // The query has no order clause, and the loop needs none: employees, payrolls and items are
    // looked up by key before being added, so rows of one payroll may arrive scattered.
    for (First(); !Eof(); Next()) {
        const int e = FN("BDCODEMP").AsInteger(), c = FN("BDCODCOL").AsInteger();
        if (!FCDS->SearchKey("BDCODEMP;BDCODCOL", {Variant(e), Variant(c)}))
            IncluiColaborador(e, c, prRefFn);
        if (!FTodosDet->SearchKey(kChaveFolha, Chave(*this, false))) {
            TDAOFactory &d = *FTodosDet;
            d.Append();
            for (const char *k : kCamposFolha)
                d.FN(k) = FN(k).Value();
            for (const char *k :
                 {"BDCODCENTRO", "BDCODTPCC", "BDDESCCONTRATOTI", "BDDATAINISERVTI", "BDDATAFIMSERVTI", "BDDATAPAGTI"})
                d.FN(k) = FN(k).Value();
            d.Post();
        }
        // Deductions (kind 1) and informative deductions (3) apart from the earnings (0) and
        // informative earnings (2).
        const int tipo = FN("BDTIPOCODVER").AsInteger();
        // Any kind other than 1 and 3 goes to the earnings.
        const bool desconto = tipo == 1 || tipo == 3;
        TDAOFactory &v = desconto ? *FTodosDesc : *FTodosProv;
        // The same item met again in the same payroll is added to the row already there; its
        // description, class and kind stay those of the first row met.
        if (v.SearchKey(kChaveVerba, Chave(*this, true))) {
            v.Edit();
        } else {
            v.Append();
            for (const char *k : kCamposFolha)
                v.FN(k) = FN(k).Value();
            v.FN("BDCODVER") = FN("BDCODVER").Value();
            v.FN("BDDESCVER") = FN("BDDESCVER").Value();
            // Kind 3 among the deductions and kind 2 among the earnings give true; kinds 1 and 0
            // give false.
            v.FN("BDINFORM") = Variant(tipo == (desconto ? 3 : 2));
            v.FN("BDTIPOREFVER") = FN("BDTIPOREFVER").Value();
            v.FN("BDCLAVER") = FN("BDCLAVER").Value();
            // A new row starts at zero so that the additions below serve both cases: amounts of
            // 100.00 and 20.00 go from 0 to 100.00 and then to 120.00.
            for (const char *k : {"BDREFAUXV", "BDREFV", "BDVALV"})
                v.FN(k) = Variant(Currency());
        }
        v.FN("BDREFAUXV") = Variant(v.FN("BDREFAUXV").AsCurrency() + FN("BDREFAUXVFC").AsCurrency());
        v.FN("BDREFV") = Variant(v.FN("BDREFV").AsCurrency() + FN("BDREFVFC").AsCurrency());
        v.FN("BDVALV") = Variant(v.FN("BDVALV").AsCurrency() + FN("BDVALVFC").AsCurrency());
        v.Post();
    }
    // Sorted before the details are linked, so reordering does not rebuild them. The employee code
    // follows the name to separate people of the same name; orders other than the alphabetical one
    // go by code.
    FCDS->SetIndexFieldNames(prOrdem == TTipoComboOrdenacao::coAlfabetica ? "BDCODEMP;BDNOMCOLUPPER;BDCODCOL"
                                                                          : "BDCODEMP;BDCODCOL");
    LigaDetalhes();
    // With the handlers in place this move shows the first employee's payrolls and, through them,
    // the first payroll's items.
    FCDS->First();
    // The loop left the manager's cursor past the last row; it goes back to the start for the
    // caller, and the result tells whether the query itself had rows.
    First();
    return !IsEmpty();
}

} // namespace folha
