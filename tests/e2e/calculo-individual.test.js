// The clerk's individual calculation in the browser: demo employee 4's 01/2026 opened, a salary typed
// in and frozen through the question, recalculated, stored with PageDown and found stored on reload.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { sessaoDoNavegador, pastaDeImagens } from './servidor.js';

const sessao = await sessaoDoNavegador({ abre: false });
const { motivo } = sessao;

const celula = (chave, coluna) => sessao.pagina.locator(`[data-chave="${chave}"][data-coluna="${coluna}"]`);
const status = () => sessao.pagina.locator('[data-status]');

// The page shows what the API's snapshot says, cell by cell.
async function confereComSnapshot() {
  const id = new URL(sessao.pagina.url()).searchParams.get('tela');
  const snapshot = await sessao.pagina.evaluate(async (t) => (await fetch(`/api/telas/${t}`)).json(), id);
  assert.equal(await status().textContent(), snapshot.status);
  for (const linha of snapshot.controles.sgVerbas.linhas)
    for (const [c, cel] of linha.celulas.entries()) {
      const el = celula(linha.chave, c);
      assert.equal(await el.textContent(), cel.texto, `${linha.chave}/${c}`);
      for (const estilo of cel.estilo) assert.ok((await el.getAttribute('class')).split(' ').includes(estilo), `${linha.chave}/${c} ${estilo}`);
    }
  assert.equal(await sessao.pagina.locator('[data-controle="spOK"]').isDisabled(), !snapshot.controles.spOK.habilitado);
  return snapshot;
}

test('a typed salary is frozen, recalculated, stored with PageDown and found on reload', { skip: motivo || false, timeout: 90000 }, async () => {
  // The printed address sets the cookie and leaves the token out of the address.
  await sessao.pagina.goto(sessao.servidor.pronto.url);
  assert.ok(sessao.pagina.url().endsWith('/index.html'));
  await sessao.pagina.goto(`http://127.0.0.1:${sessao.servidor.pronto.porta}/calculo-individual.html?colaborador=4&referencia=202601`);
  await sessao.pagina.waitForFunction(() => document.querySelector('[data-status]').textContent === 'Novo registro');
  // Salary 3,143.90; INSS 3,039.10 x 12 % - 111.40 = 253.29.
  assert.equal(await celula('v1', 5).textContent(), '3.143,90');
  assert.equal(await celula('v17', 6).textContent(), '253,29');
  await confereComSnapshot();

  await celula('v1', 5).click();
  await sessao.pagina.waitForFunction(() => document.getElementById('tela').dataset.versao > 2);
  await sessao.pagina.keyboard.press('4');
  const pergunta = sessao.pagina.locator('dialog[open]');
  await pergunta.waitFor();
  assert.equal(await pergunta.locator('.dialogo-texto').textContent(), 'Deseja congelar o valor da verba, ignorando a fórmula?');
  await pergunta.getByRole('button', { name: 'Sim' }).click();
  const editor = sessao.pagina.locator('input.editor-celula');
  await editor.waitFor();
  await editor.fill('4.000,00');
  await editor.press('Enter');
  // Recalculated on the frozen 4,000.00: INSS base 4,000.00 - 104.80 = 3,895.20, 3,895.20 x 12 % - 111.40 = 356.02.
  await sessao.pagina.waitForFunction(() => document.querySelector('[data-chave="v17"][data-coluna="6"]')?.textContent === '356,02');
  assert.equal(await celula('v1', 5).textContent(), '4.000,00');
  // Off the current row the frozen value shows as such.
  await celula('v12', 2).click();
  await sessao.pagina.waitForFunction(() => document.querySelector('[data-chave="v1"][data-coluna="5"]').classList.contains('campo-congelado'));
  const antes = await confereComSnapshot();
  assert.equal(antes.controles.spOK.habilitado, true);

  await sessao.pagina.keyboard.press('PageDown');
  await sessao.pagina.waitForFunction(() => document.querySelector('[data-status]').textContent === 'Gravado');
  fs.mkdirSync(pastaDeImagens, { recursive: true });
  await sessao.pagina.screenshot({ path: path.join(pastaDeImagens, 'calculo-individual.png'), fullPage: true });

  await sessao.pagina.reload();
  await sessao.pagina.waitForFunction(() => document.querySelector('[data-status]')?.textContent === 'Gravado');
  assert.equal(await celula('v1', 5).textContent(), '4.000,00');
  assert.equal(await celula('v17', 6).textContent(), '356,02');
  await confereComSnapshot();
});

test('the information tabs load when chosen and show the union and the cost-centre history', { skip: motivo || false, timeout: 60000 }, async () => {
  await sessao.pagina.goto(`http://127.0.0.1:${sessao.servidor.pronto.porta}/calculo-individual.html?colaborador=4&referencia=202601`);
  await sessao.pagina.waitForFunction(() => document.querySelector('[data-status]').textContent !== '');
  const aba = (nome) => sessao.pagina.locator(`[data-controle="pgcBase"] button[data-aba="${nome}"]`);
  const secao = (nome) => sessao.pagina.locator(`section[data-aba="${nome}"]`);
  assert.equal(await aba('tsBasesTotais').getAttribute('aria-selected'), 'true');
  assert.equal(await secao('tsSindicato').isHidden(), true);
  await aba('tsSindicato').click();
  await sessao.pagina.waitForFunction(() => document.querySelector('[data-controle="pnDescSind"]').textContent !== '');
  assert.equal(await sessao.pagina.locator('[data-controle="pnDescSind"]').textContent(), 'Sindicato dos Empregados no Comércio de Campinas');
  assert.equal(await secao('tsSindicato').isHidden(), false);
  assert.equal(await secao('tsBasesTotais').isHidden(), true);
  await aba('tsHistorico').click();
  // Employee 4 has been in "Administração" (cost centre 3) since 2018.
  await sessao.pagina.waitForFunction(() => document.querySelector('[data-controle="sgHistoricoCol"] [data-chave="l1"][data-coluna="5"]')?.textContent === 'Administração');
  fs.mkdirSync(pastaDeImagens, { recursive: true });
  await sessao.pagina.screenshot({ path: path.join(pastaDeImagens, 'calculo-individual-abas.png'), fullPage: true });
});

test('the company and employee edits list what is typed, open their lists with F9 and open another employee apart', { skip: motivo || false, timeout: 60000 }, async () => {
  await sessao.pagina.goto(`http://127.0.0.1:${sessao.servidor.pronto.porta}/calculo-individual.html?colaborador=4&referencia=202601`);
  await sessao.pagina.waitForFunction(() => document.querySelector('[data-status]').textContent !== '');
  // The store and recalculate buttons say what they do.
  assert.equal(await sessao.pagina.locator('[data-controle="spOK"]').textContent(), 'Gravar');
  assert.equal(await sessao.pagina.locator('[data-controle="spRecalcularFolha"]').textContent(), 'Recalcular');
  const colaborador = sessao.pagina.locator('input[data-campo="edCODCOL"]');
  assert.equal(await colaborador.inputValue(), '4');
  await colaborador.fill('Jul');
  await sessao.pagina.waitForFunction(() => document.querySelector('datalist#busca-edCODCOL option[value="4"]')?.label === 'Juliana Costa Almeida');
  // F9 asks the screen for the employees' list, which is not a page of this host.
  await colaborador.press('F9');
  const dialogo = sessao.pagina.locator('dialog[open]');
  await dialogo.waitFor();
  assert.equal(await dialogo.locator('.dialogo-texto').textContent(), 'A tela TfrConsultaColaboradores não está disponível aqui.');
  await dialogo.getByRole('button', { name: 'OK' }).click();
  // Another employee opens in a screen of his own; this one keeps its month.
  const outra = sessao.pagina.context().waitForEvent('page');
  await colaborador.fill('8');
  await colaborador.press('Tab');
  const nova = await outra;
  await nova.waitForFunction(() => document.querySelector('[data-status]')?.textContent !== '' && document.querySelector('input[data-campo="edCODCOL"]')?.value === '8');
  assert.match(await nova.locator('[data-controle="lbColaborador"]').textContent(), /^Colaborador: 8 - /);
  assert.equal(await colaborador.inputValue(), '4');
  await nova.close();
});
