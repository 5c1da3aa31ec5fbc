/*
 * Runs an export at once for the fake view: the work gets a progress sink that copies the planned
 * file count and each file begun into the view's fields.
 */
#include "tests/presenter/FakeBrowserView.h"

namespace {

class RecordedProgress : public ExportProgress {
public:
    explicit RecordedProgress(FakeBrowserView& view) : m_view(view) {}

    void Start(int files, uint64_t /*bytes*/) override { m_view.filesPlanned = files; }
    void BeginFile(const std::string& shown) override { m_view.filesBegun.push_back(shown); }
    void FileDone(uint64_t /*diskBytes*/) override {}

private:
    FakeBrowserView& m_view;
};

}  // namespace

void FakeBrowserView::RunExport(const ExportWork& work)
{
    calls.push_back("RunExport");
    RecordedProgress progress(*this);
    // Const and zero, so no stop is ever requested during the run.
    const std::atomic<int> stop{0};
    work(progress, stop);
}
