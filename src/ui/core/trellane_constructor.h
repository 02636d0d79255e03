#pragma once
// Trellane: the frame node of the UI framework. Every element of every screen is one frame and
// a screen is a tree of frames: cells laid out in a row or column by their parent, and
// attachments placed by anchor and offset against a box of their parent.
//
// A frame is an open record: the fields below with their defaults, plus any key its definition
// adds. It is made only by the definition parser (tl_parse), which constructs an empty frame,
// copies the definition's keys onto it and calls register_, which normalises the fields and
// links the frame into the registry TRELLANEFRAMES.
//
// Layout is lazy: a change marks the frame changed on one axis (for a cell, its nearest
// ancestor that is not a cell), the registry's change set collects the marked frames and the
// driver recalculates them once per display frame. Lengths and coordinates are reals in GUI
// pixels and every comparison of them allows the engine's tolerance of 0.00001.
//
// The methods whose names begin with an underscore belong to the framework: the public tl_
// interface, the UI cursors and the driver call them; game code does not.

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/ui/core/trellane_shown_pairs.h"

namespace skirmada {

class TrellaneBox;

// The axis of a per-axis pair: x, width, left and right; y, height, top and bottom.
enum TrellaneAxis : int { Horizontal = 0, Vertical = 1 };
// A frame's relation to its parent.
enum TrellaneFrameType : int { Cell = 0, Attachment = 1, Root = 2 };
// The direction of a cell layout; equal to the axis along which the cells follow one another.
enum TrellaneCellsType : int { Row = 0, Column = 1 };
// How a frame's size on an axis is found: the parent's whole reference box (Fill, size 0), a
// proportion of it (Proportional), pixels (values above 1) or the content (-1).
enum TrellaneSizeStyle : int { Fill = 0, Proportional = 1, Pixels = 2, Content = -1 };

// The declared member of a frame's properties in which screens keep a fade value.
class _TrellaneProperties : public engine::Struct {
 public:
  engine::Value alpha;
  _TrellaneProperties();
  static const engine::StructType& type_info();
};

// The pixel lengths that a frame's content asks of its boxes on the axis last measured.
class TrellaneIntendedPixels : public engine::Struct {
 public:
  engine::Value edge;
  engine::Value canvas;
  TrellaneIntendedPixels();
  static const engine::StructType& type_info();
};

class Trellane : public engine::Struct {
 public:
  // --- Identity and registration -----------------------------------------------------------
  engine::Value id;
  engine::Value id_is_generated = false;
  engine::Value name;
  engine::Value initialized = false;
  tl_detail::ShownStruct properties;
  tl_detail::ShownArray tags;

  // --- Tree ---------------------------------------------------------------------------------
  engine::Value parent;
  engine::Value type;
  tl_detail::ShownArray cells;
  engine::Value num_cells = 0.0;
  engine::Value has_cells = false;
  engine::Value cells_type;
  tl_detail::ShownValues cells_alignment;
  engine::Value cells_box;
  engine::Value cells_gap = 0.0;
  engine::Value cells_gap_pixels = 0.0;
  tl_detail::ShownPair cells_content_pixels{0, 0};
  tl_detail::ShownArray attachments;
  engine::Value attachment_box = "canvas";
  tl_detail::ShownArray children;
  engine::Value num_children = 0.0;
  engine::Value priority = 0.0;
  engine::Value top_level = false;
  engine::Value in_top_level_array = false;
  engine::Value parent_order_array;

  // --- Boxes and geometry --------------------------------------------------------------------
  engine::Value canvas;
  engine::Value edge;
  // [canvas, edge] as the frame was made with them.
  tl_detail::ShownFieldPair boxes{canvas, edge};
  tl_detail::ShownValues size;
  engine::Value size_max;
  tl_detail::ShownValues size_style;
  tl_detail::ShownValues position;
  engine::Value x = 0.0;
  engine::Value y = 0.0;
  tl_detail::ShownValues offset;
  tl_detail::ShownValues origin;
  // The origin's very pair unless given (it follows the origin).
  tl_detail::ShownValues anchor;
  engine::Value padding;
  tl_detail::ShownIntervals padding_pixels;  // per axis [before, after]
  tl_detail::ShownFlags padding_changed{false, false};
  // What the content asks of the boxes, made only when read while no content asks anything.
  tl_detail::ShownRecord<TrellaneIntendedPixels> intended_pixels;

  // --- Interaction and pointer ---------------------------------------------------------------
  engine::Value interactive = false;
  engine::Value hover = false;
  tl_detail::ShownList cursors_hovering;
  engine::Value in_hover_region = false;
  engine::Value spillover = false;
  engine::Value draggable = false;
  engine::Value droppable = false;
  engine::Value scroll_intercept = false;
  engine::Value input_action = -1.0;
  engine::Value virtual_input_action;

  // --- Focus, selection and takeover ---------------------------------------------------------
  engine::Value focusable = false;
  engine::Value focus = false;
  engine::Value focus_locked = false;
  engine::Value focus_host;
  engine::Value selectable = false;
  engine::Value selected = false;
  engine::Value selection_group;
  engine::Value selection_group_owner;
  engine::Value takeover = false;
  engine::Value takeover_host;

  // --- Hosts and activity --------------------------------------------------------------------
  engine::Value active = true;
  engine::Value deactivation_host;
  engine::Value scroller;
  engine::Value scroller_host;
  engine::Value scroller_offset_start;

  // --- Callbacks and handlers ----------------------------------------------------------------
  tl_detail::ShownArray callbacks;
  tl_detail::ShownList refresh_functions;
  engine::Value num_refresh_functions = 0.0;
  engine::Value on_click, on_right_click, on_middle_click;
  engine::Value on_hover_start, on_hover, on_hover_end;
  engine::Value on_focus_start, on_focus_end;
  engine::Value on_select_start, on_select_end;
  engine::Value on_activate, on_deactivate;
  engine::Value on_create, on_destroy;
  engine::Value on_drag_start, on_drag_end, on_drop;
  engine::Value on_input_press, on_input_hold, on_input_release;
  engine::Value on_step;

  // --- Drawing and visual --------------------------------------------------------------------
  engine::Value visible = true;
  engine::Value auto_draw = true;
  engine::Value draw_outside_view = false;
  engine::Value surface = false;
  engine::Value surface_id = -1.0;
  engine::Value visual;
  // The animator definitions the frame was given; its visual keeps the animators.
  tl_detail::ShownList animators;
  tl_detail::ShownArray renderers;
  engine::Value num_renderers = 0.0;
  tl_detail::ShownList recalculable_renderers;
  engine::Value num_recalculable_renderers = 0.0;

  // --- Change tracking -----------------------------------------------------------------------
  tl_detail::ShownFlags changed{false, false};

  Trellane() : Trellane(0u) {}
  // The fields a definition may give whose defaults the frame otherwise makes for itself.
  enum GivenField : uint32_t {
    kGivenTags = 1u << 0,
    kGivenAttachments = 1u << 1,
    kGivenSize = 1u << 2,
    kGivenPosition = 1u << 3,
    kGivenOffset = 1u << 4,
    kGivenOrigin = 1u << 5,
    kGivenCallbacks = 1u << 6,
    kGivenRenderers = 1u << 7,
  };
  // The flag of the field whose name hashes to `hash`, or 0 for any other field.
  static uint32_t given_field(int32_t hash) noexcept;
  // A frame that leaves undefined the fields flagged in `given`, for a definition that sets
  // them at once (the parser); every other field has its default.
  explicit Trellane(uint32_t given);
  ~Trellane() override;
  static const engine::StructType& type_info();

  // The per-axis pairs, lists and records above that are no Value (properties, tags, cells,
  // cells_alignment, cells_content_pixels, attachments, children, boxes, size, size_style,
  // position, offset, origin, anchor, padding_pixels, padding_changed, intended_pixels,
  // cursors_hovering, callbacks, refresh_functions, animators, renderers, recalculable_renderers,
  // changed) are kept by the frame and made when their fields are first reached by name
  // (tl_detail::ShownPair, ShownValues, ShownArray); shown_raw is set while the collector walks
  // the fields and from the disposal on, so that neither makes one.
  bool shown_raw = false;
  void gc_traverse(engine::GcVisitor& visit) noexcept override;
  void set_fields_raw(bool on) noexcept override { shown_raw = on; }

  // The frame as a value.
  engine::Value self() { return engine::Value(this); }

  // The hash of the frame's registry key, its id as a text (held from its registration until the
  // frame goes).
  int32_t _key_hash() const;
  // Whether a frame is registered under the frame's id (the registered one need not be this).
  bool _registered() const;
  // Whether looking the text key up in the registry finds this very frame, told from the frame's
  // own registration without the look-up; false whenever it cannot be told so.
  bool _found_under(const engine::Value& key);

  // --- Callbacks (the frame's side of the event bus) ------------------------------------------
  // Turns the callback definitions in `callbacks` into registrations on the event bus, delayed
  // methods and refresh functions.
  void _register_callbacks();
  // Removes the first occurrence of a registration record from `callbacks`.
  void _remove_callback(const engine::Value& record);
  // Purges every registration of the frame from the event bus.
  void _purge_my_callbacks();

  // --- Size styles and pixel sizes ---------------------------------------------------------------
  // Pixels for values above 1, Fill for 0, Content for -1, Proportional otherwise.
  static engine::Value _size_get_style(const engine::Value& value);
  // Stores a declared size value and its style for one axis (a Pixels value at once), limited
  // by a maximum of the same style, and marks the axis changed; an unchanged value does nothing.
  void _set_size(int axis, const engine::Value& value);
  // A proportion (default: the frame's own size on the axis; 0 counts as 1) of the parent's
  // reference box: its cells box for a cell, else the box named by attachment_box.
  double _get_proporitonal_pixels(int axis, const engine::Value& proportion = engine::undefined);
  // Sets the pixels of a Fill or Proportional axis from the parent's reference box.
  void _inherit_pixel_size(int axis);
  // Sets the edge and canvas lengths of one axis from a length of the named box ("edge" by
  // default, or "canvas") or from a record with `edge` and `canvas`. True when the edge length
  // or the padding changed and was stored.
  bool _set_pixels(int axis, const engine::Value& request,
                   const engine::Value& box = engine::undefined);
  // Computes the edge and canvas maximum lengths of one axis from size_max.
  void _update_max_pixels(int axis);

  // --- Bounds -----------------------------------------------------------------------------------
  // Computes the edge and canvas bounds of one axis from position, origin, lengths and padding.
  // True when a bound changed or the frame is not yet initialised; false when nothing changed
  // or the frame is inactive.
  bool _update_bounds(int axis);
  // Copies x or y and both boxes' read fields for one axis.
  void _update_read_variables(int axis);
  // In the hover region unless the edge box lies wholly outside the GUI area (and the frame
  // does not spill over).
  void _update_in_hover_region();
  void _set_offset(int axis, const engine::Value& value);
  void _set_position(int axis, const engine::Value& value);

  // --- Change tracking ------------------------------------------------------------------------
  bool _is_changed() const;
  void _set_changed_state(int axis, bool value);
  // Marks the axis changed; a cell hands the mark on to its parent instead.
  void _set_as_changed(int axis);
  void _perform_refresh_functions();

  // --- Recalculation ----------------------------------------------------------------------------
  // Recalculates one axis of the frame and, recursively, of its attachments (when its bounds
  // moved) and cells. Returns false for an inactive frame, else undefined.
  engine::Value _recalculate(int axis, const engine::Value& context = engine::undefined);
  // Lets every recalculable renderer of the active subtree re-measure its content.
  void _tl_renderers_recalculate();
  // Sizes a Content axis from the renderers and the cells; measures cells bottom-up.
  void _update_pixels_from_content(int axis, const engine::Value& context = engine::undefined);

  // --- Cell arrangement -------------------------------------------------------------------------
  // Shares the cells box among the active cells on one axis. False when the frame is Content on
  // the axis or the box has no positive length; true on the main axis without active cells;
  // otherwise undefined.
  engine::Value _update_cell_pixels(int axis);
  // Writes the active cells' positions on one axis.
  void _arrange_cells(int axis);
  // Sets the scroller's range on the axis from the cells' overflow.
  void _update_scroller_range(int axis);
  // -1, 0 or 1 by the records' max_pixels.
  static double _sort_by_max_pixels(const engine::Value& first, const engine::Value& second);

  // --- Draw order -----------------------------------------------------------------------------
  // Inserts the frame before the first member of equal or higher priority.
  void _tl_add_to_priority_order(const engine::Value& array);
  // Brings the frame's membership of active_frames and of its parent's children in line with
  // its parent, top_level and active fields.
  void _tl_refresh_order();

  // --- Drawing ----------------------------------------------------------------------------------
  // Draws the frame's renderers and then its children; false when the frame is skipped for
  // lying outside its hover region.
  engine::Value _tl_draw(bool update_visual = false, bool on_surface = false,
                         bool outside_view = false);
  void _set_auto_draw(const engine::Value& value, bool force = false);

  // --- Tree -------------------------------------------------------------------------------------
  void _refresh_cell_count();
  // Links the frame under the registered frame `parent_id` as a cell (at an index, default the
  // end) or an attachment. False when the frame already has that parent; undefined otherwise.
  // A frame expected to be the one registered under parent_id is taken without looking the id
  // up when it is found under it (_found_under).
  engine::Value _set_parent(const engine::Value& parent_id, bool cell = false,
                            const engine::Value& index = engine::undefined,
                            Trellane* expected_parent = nullptr);

  // --- Hosts ------------------------------------------------------------------------------------
  using HostField = engine::Value Trellane::*;
  using HostTest = bool (*)(const Trellane& frame);
  // Sets the host field from the frame itself or its nearest qualifying ancestor, then pushes it
  // down to the children.
  void _update_host(HostField field, HostTest qualifies);
  void _cascade_host(HostField field, HostTest qualifies, const engine::Value& host);
  // Refreshes focus_host, then takeover_host.
  void _update_hosts();
  // Moves the frames switched off on behalf of old_host to new_host, down the tree. True for
  // an active frame (nothing done); undefined otherwise.
  engine::Value _deactivation_host_reassign(const engine::Value& new_host,
                                            const engine::Value& old_host);

  // --- Takeover and focus
  // -------------------------------------------------------------------------
  void _takeover();
  void _takeover_unset();
  bool _overtaken() const;
  void _focus_unset();
  // False when the frame is overtaken or its focus host holds the focus already; undefined
  // otherwise.
  engine::Value _focus_set();

  // --- Tags
  // ---------------------------------------------------------------------------------------
  bool _has_tag(const engine::Value& tag) const;
  void _add_tag(const engine::Value& tag);
  void _remove_tag(const engine::Value& tag);
  void _remove_all_tags();

  // --- Pointer
  // ------------------------------------------------------------------------------------
  void _click(const engine::Value& cursor);
  void _middle_click(const engine::Value& cursor);
  void _right_click(const engine::Value& cursor);
  // Inside the edge box, every edge included (compared in single precision).
  bool _point_is_inside_frame(double x, double y) const;
  void _cursor_hover_begin(const engine::Value& cursor);
  void _cursor_hover_end(const engine::Value& cursor);
  void _set_hover(bool value);

  // --- Selection and navigation
  // ---------------------------------------------------------------------
  engine::Value _select_next();
  engine::Value _get_next_selectable();
  engine::Value _get_next_selectable_down(const engine::Value& visited = engine::undefined);
  engine::Value _get_next_selectable_sibling(const engine::Value& visited = engine::undefined);
  engine::Value _select_previous();
  engine::Value _get_previous_selectable();
  engine::Value _get_last_selectable_down();
  void _update_selection_group_owner();
  bool _select(bool even_if_inactive = false);
  bool _deselect();

  // --- Scroller hosting
  // -------------------------------------------------------------------------------
  void _tl_update_scroller_registration();
  // Steps the frame's scroller and shifts the subtree by the offset change. False for an
  // inactive frame; undefined otherwise.
  engine::Value _tl_update_scroller();
  // True when a scroller host (the frame itself or an ancestor) was found.
  bool _update_scroller_host();
  void _cascade_scroller_host(const engine::Value& host);
  // Shifts the active descendants on the axis; false when the change is zero or the frame is
  // inactive, undefined otherwise.
  engine::Value _cascade_scroll_change(int axis, double change);

  // --- Registration
  // ----------------------------------------------------------------------------------- Registers
  // the frame built from a definition (the engine's `register`, a C++ keyword): gives it an id,
  // enters it in the registry, normalises its fields, binds its handlers, builds its padding,
  // scroller, visual, tags and renderers, sets its pixel sizes, links its attachments and cells,
  // places and recalculates it (with refresh true, the default, when it is active), subscribes its
  // step and input handlers and calls on_create. Returns the frame.
  engine::Value register_(const engine::Value& refresh = engine::undefined);

  // The box of this frame named by a box field ("canvas", "edge"), or nullptr.
  TrellaneBox* _box_named(const engine::Value& name);

  // The serial of the last recalculation that measured this frame's content, when that
  // recalculation made its own context (no struct given); 0 before any.
  uint64_t _content_pass = 0;

 protected:
  void dispose() noexcept override;

 private:
  int32_t _id_hash = -1;
  // A draw that would have updated the visual passed the frame by (hidden, or out of view): the
  // next draw that reaches it updates it, its children with it.
  bool _visual_update_missed = false;
};

// The driver's change pass: sweeps over snapshots of the change set until it is empty,
// recalculating each active marked frame on its marked axes and dropping inactive ones. At most
// a thousand sweeps run in one pass; a layout that keeps marking frames after that is logged and
// finished in the next pass.
void _tl_process_changes();

}  // namespace skirmada
